/*
 * Tests LoadFlagImage and FlagPixmap, which pick a flag picture by country code from the resources
 * and, for the label, a tooltip name. Codes with no flag, and codes that are unknown, fall back to
 * the picture named OOO, and every flag's size is pinned.
 */
#include "widgets/Flags.h"
#include "core/Countries.h"
#include "platform/Resources.h"

#include <QLabel>
#include <gtest/gtest.h>

using platform::Resources;

namespace {

// Pixmaps may come back in another pixel format; compare the pixels.
QImage Pixels(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(LoadFlagImage, PictureByCodeAndHintByName)
{
    QStringList languageTable;
    // The 110 entries reach "entry 109", the name the TP9 code is expected to take from this
    // table.
    for (int i = 0; i < 110; ++i)
        languageTable << QString("entry %1").arg(i);
    // The fifth category reads Fifth, so the CT4 case can show that its name is taken from here.
    const QStringList categories = {"c0", "c1", "c2", "c3", "Fifth", "c5", "c6", "c7", "c8", "c9"};

    const struct
    {
        const char* code;
        const char* picture;
        const char* hint;
    } cases[] = {
        {"ENG", "ENG", "England"},
        // Pictures ignore case, names do not.
        {"eng", "ENG", "Unknown"},
        // A country without a flag, and a flag without a country name.
        {"LTU", "OOO", "Lithuania"},
        {"UKR", "UKR", "Unknown"},
        {"", "OOO", "Unknown"},
        {"XYZ", "OOO", "Unknown"},
        {"MAL", "MLT", "Malta"},
        {"CT4", "CT4", "Fifth"},
        {"TP9", "TP9", "entry 109"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case gets a fresh label at a set geometry with an "old" tooltip. The checks then
        // show that the call replaces the picture and the tooltip, keeps the geometry and leaves
        // the label hidden.
        QLabel image;
        image.setGeometry(10, 20, 25, 17);
        image.setToolTip("old");
        widgets::LoadFlagImage(&image, c.code, languageTable, categories);
        EXPECT_EQ(Pixels(image.pixmap().toImage()), Pixels(Resources::Image(c.picture)));
        EXPECT_EQ(image.toolTip(), QString(c.hint));
        EXPECT_EQ(image.geometry(), QRect(10, 20, 25, 17));
        EXPECT_TRUE(image.isHidden());
    }
}

TEST(FlagPixmap, EveryCodeWithAFlagHasOneAtItsSize)
{
    const QStringList withoutFlag = {"AHO", "ALB", "LIE", "LTU", "PRK", "SRI"};
    const QStringList flagOnly = {"BAH", "BRA", "CUB", "DOM", "ECU", "EGY", "GEO", "KSA", "LIB",
                                  "MAC", "MAR", "ROU", "SCG", "SYR", "TRI", "TUN", "UKR", "VIE"};
    const QImage none = Pixels(Resources::Image("OOO"));
    ASSERT_FALSE(none.isNull());

    // Codes with a country name and codes with only a flag are both checked. Codes in withoutFlag
    // must equal the OOO picture; the rest must differ from it and be 25 by 17, apart from ISR and
    // SUI.
    for (const QString& code : core::CountryCodes() + flagOnly) {
        SCOPED_TRACE(code.toStdString());
        const bool hasFlag = !withoutFlag.contains(code);
        EXPECT_EQ(Resources::Exists(code), hasFlag);
        const QImage flag = Pixels(widgets::FlagPixmap(code).toImage());
        if (!hasFlag) {
            EXPECT_EQ(flag, none);
            continue;
        }
        EXPECT_NE(flag, none);
        const QSize size = code == "ISR"   ? QSize(25, 18)
                           : code == "SUI" ? QSize(17, 17)
                                           : QSize(25, 17);
        EXPECT_EQ(flag.size(), size);
    }
}
