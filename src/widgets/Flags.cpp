#include "widgets/Flags.h"

#include "core/Countries.h"
#include "platform/Resources.h"

#include <QLabel>

namespace widgets {

QPixmap FlagPixmap(const QString& code)
{
    const QPixmap flag = platform::Resources::Bitmap(code);
    return flag.isNull() ? platform::Resources::Bitmap("OOO") : flag;
}

void LoadFlagImage(QLabel* image, const QString& code, const QStringList& languageTable,
                   const QStringList& categoryNames)
{
    image->setPixmap(FlagPixmap(code));
    image->setToolTip(core::CountryName(code, languageTable, categoryNames));
}

} // namespace widgets
