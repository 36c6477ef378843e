#pragma once

#include <QLabel>

namespace widgets {

// A label that keeps the layout of its text. A window that opens again and again shows the
// same captions in the same faces, and laying a text out costs more than drawing it: a plain
// one-line text, left-aligned, is laid out once for the program and drawn from that layout
// at the place the style would draw it; any other label paints as QLabel does.
class TextLabel : public QLabel
{
    Q_OBJECT
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Sizes a label to its text as QWidget::adjustSize does; a plain one-line label takes the
// size measured for an equal label before, any other label is measured as adjustSize does.
void FitToText(QLabel* label);

// Forgets the sizes and layouts kept so far (tests).
void ForgetLaidOutLabels();

} // namespace widgets
