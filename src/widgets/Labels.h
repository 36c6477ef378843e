#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// Labels of the detail windows, placed by hand as their layouts give them.
namespace widgets {

// A label at `at`; a bold one is a caption in 12 pixels.
QLabel* PlacedLabel(QWidget* parent, const QString& name, QPoint at, bool bold = false);

// A sunken box with a bold value centred on a colour of its own (a streak, a count).
QLabel* ValuePanel(QWidget* parent, const QString& name, const QRect& geometry,
                   const QColor& color);
void SetPanelColor(QLabel* panel, const QColor& color);

} // namespace widgets
