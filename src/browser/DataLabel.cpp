/*
 * Creates a QLabel for data values with the given parent, geometry, alignment, weight and text
 * colour. The plain-text format stops characters such as '&' or '<' from being read as markup.
 */
#include "browser/DataLabel.h"

#include <QLabel>

namespace browser {

QLabel* DataLabel(QWidget* parent, const char* name, const QRect& geometry, Qt::Alignment alignment,
                  const QColor& color, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    // The colour goes into the palette's WindowText role, which QLabel draws its text with, so the
    // rest of the style stays as inherited.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace browser
