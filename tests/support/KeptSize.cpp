/*
 * Helpers for dialogs that keep their size in the settings. WriteSetting stores a value with the
 * type a case needs. StartFromInstalledSettings puts back the shipped defaults before every
 * opening, so each case starts from the same file.
 */
#include "support/KeptSize.h"

#include "platform/ProgramDir.h"
#include "platform/Settings.h"

#include <QDialog>
#include <QFile>
#include <gtest/gtest.h>

namespace testsupport {

void WriteSetting(const char* name, const QVariant& value)
{
    if (!value.isValid())
        return;
    platform::Settings key;
    key.Open(platform::Settings::Access::CreateAllowed);
    // Only an int QVariant is written as an integer; anything else, such as "tall", is written as
    // a string, which makes the mistyped case.
    if (value.typeId() == QMetaType::Int)
        key.WriteInteger(name, value.toInt());
    else
        key.WriteString(name, value.toString());
}

void StartFromInstalledSettings()
{
    const QString path = platform::Settings::DefaultFilePath();
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(platform::ProgramFile("torvale-defaults.reg"), path));
}

void ExpectSizeKept(const KeptSize& dialog)
{
    const QSize least = dialog.least;
    // For a 400×300 minimum the stored size is 600×450; the below-minimum case stores width 300,
    // which comes back as 400×450.
    const QSize stored = least + QSize(200, 150);
    struct Case
    {
        const char* name;
        QVariant width, height;
        QSize size;
    };
    const Case cases[] = {
        {"stored size", stored.width(), stored.height(), stored},
        {"stored size below the minimum",
         least.width() - 100,
         stored.height(),
         {least.width(), stored.height()}},
        {"no size: the fallback, raised to the minimum", {}, {}, least},
        {"mistyped size", stored.width(), "tall", least},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFromInstalledSettings();
        WriteSetting(dialog.widthName, c.width);
        WriteSetting(dialog.heightName, c.height);
        EXPECT_EQ(dialog.open()->size(), c.size);
    }

    QDialog* shown = dialog.open();
    const QSize kept = least + QSize(70, 30);
    shown->resize(kept);
    shown->reject();
    // Shrinking after the close checks that the minimum still clamps, and that the stored size is
    // the one from before the shrink.
    shown->resize(100, 100);
    EXPECT_EQ(shown->size(), least);
    platform::Settings key;
    key.Open(platform::Settings::Access::ReadOnlyNoCreate);
    EXPECT_EQ(key.ReadInteger(dialog.widthName), kept.width());
    EXPECT_EQ(key.ReadInteger(dialog.heightName), kept.height());
}

} // namespace testsupport
