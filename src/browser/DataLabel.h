#pragma once

#include <QColor>
#include <QRect>

class QLabel;
class QWidget;

namespace browser {

// A label that shows a value from the data: its text is shown as written, never as markup or
// with an accelerator ("Cue & Cushion" keeps its "&").
QLabel* DataLabel(QWidget* parent, const char* name, const QRect& geometry, Qt::Alignment alignment,
                  const QColor& color, bool bold);

} // namespace browser
