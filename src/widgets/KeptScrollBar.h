#pragma once

#include <QScrollBar>

namespace widgets {

// A scroll bar that paints each look once and copies it afterwards. The style fills a tall
// bar's groove and handle with gradients, which the raster engine spreads over its thread
// pool by rows; waking those threads costs more than the painting itself. A look is painted
// in bands of a few rows, and kept for every such bar of the program. A bar under the
// mouse or while a button is held, or one that animates, paints as a plain one: its hovered
// or pressed part is not known here.
class KeptScrollBar : public QScrollBar
{
    Q_OBJECT
  public:
    explicit KeptScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // How many looks are kept; tests start from none.
    static int KeptLooks();
    static void ForgetLooks();

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace widgets
