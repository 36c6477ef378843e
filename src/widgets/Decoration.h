#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QSize>

namespace widgets {

// The pickers' decoration: the program's emblem on green cloth.
QPixmap EmblemOnCloth(QSize size);

// A round face with a short text: the pictures of the buttons that have no standard icon.
QIcon GlyphIcon(const QString& text, const QColor& face);

} // namespace widgets
