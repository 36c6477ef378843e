#pragma once

#include <QTabWidget>

namespace widgets {

// A tab widget that keeps the picture of its frame in the pixmap cache. The style draws the
// frame's shaded lines slowly, and a window that opens again and again shows the same frame.
class TabPages : public QTabWidget
{
    Q_OBJECT
  public:
    using QTabWidget::QTabWidget;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace widgets
