#pragma once

#include <QWidget>

class QToolButton;

namespace journal {

// A pair of arrow buttons beside a box. It keeps no position: its owner does, and writes
// the value into the box on each click.
class UpDown : public QWidget
{
    Q_OBJECT
  public:
    explicit UpDown(QWidget* parent);

    QToolButton* Up;
    QToolButton* Down;

  signals:
    void Clicked(bool up);
};

} // namespace journal
