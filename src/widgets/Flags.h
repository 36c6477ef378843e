#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

class QLabel;

namespace widgets {

// The picture of a country or group code: the bitmap named by the code (any case),
// or "OOO" when there is none. Grids that draw flags themselves use this too.
QPixmap FlagPixmap(const QString& code);

// Puts the code's picture into `image` and the code's name (core::CountryName of the
// code as passed) into its hint. Size, position and visibility stay as they are.
void LoadFlagImage(QLabel* image, const QString& code, const QStringList& languageTable,
                   const QStringList& categoryNames);

} // namespace widgets
