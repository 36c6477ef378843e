/*
 * Turns a country or group code into a flag picture, with the "OOO" bitmap when the code has none,
 * and puts that picture and the code's name into a label.
 */
#include "widgets/Flags.h"

#include "core/Countries.h"
#include "platform/Resources.h"
#include "widgets/ShownText.h"

#include <QLabel>

namespace widgets {

QPixmap FlagPixmap(const QString& code)
{
    const QPixmap flag = platform::Resources::Bitmap(code);
    // A null pixmap means the resources hold no bitmap of that name.
    return flag.isNull() ? platform::Resources::Bitmap("OOO") : flag;
}

void LoadFlagImage(QLabel* image, const QString& code, const QStringList& languageTable,
                   const QStringList& categoryNames)
{
    // The same picture set again would be painted again.
    const QPixmap flag = FlagPixmap(code);
    if (image->pixmap().cacheKey() != flag.cacheKey())
        image->setPixmap(flag);
    image->setToolTip(Shown(image, core::CountryName(code, languageTable, categoryNames)));
}

} // namespace widgets
