#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStyle>

#include <functional>

class QPainter;

namespace widgets {

// The pickers' decoration: the program's emblem on green cloth.
QPixmap EmblemOnCloth(QSize size);

// The icons of windows that open again and again. An icon keeps what it draws at each size
// and state in QPixmapCache under the key of its own picture, so an icon made anew at every
// opening would leave one more set of pixmaps there each time; these give every opening the
// same pictures.
//
// The style's standard icon, made once per style.
QIcon KeptStandardIcon(QStyle* style, QStyle::StandardPixmap picture);
// A picture of `size` drawn by `draw` on a transparent ground, kept under `name`.
QIcon KeptDrawnIcon(const QString& name, QSize size, const std::function<void(QPainter&)>& draw);
// A round face with a short text: the pictures of the buttons that have no standard icon.
QIcon GlyphIcon(const QString& text, const QColor& face);

} // namespace widgets
