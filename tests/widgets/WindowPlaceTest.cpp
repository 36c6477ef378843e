/*
 * Tests how a WindowPlace restores a window's size from stored settings and keeps it for the next
 * opening. The restored size falls back when the stored values are missing, mistyped or
 * unreadable, or when the extra reader passed to Restore throws. A failed store is reported as an
 * exception. Every expected size can be traced against the fixture window's minimum of 320×150.
 */
#include "widgets/PickerParts.h"

#include "platform/Settings.h"
#include "support/KeptSize.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The fallback 300×200 is narrower than the fixture's minimum width, so every fallback restore
// below yields 320×200.
const widgets::WindowPlace kPlace{"SampleX", "SampleY", {300, 200}};

class WindowPlace : public ::testing::Test
{
  protected:
    // This minimum is what raises both the fallback and too-small stored sizes in the cases below.
    WindowPlace() { window.setMinimumSize(320, 150); }

    testsupport::ProgramFolder folder;
    QWidget window;
};

} // namespace

TEST_F(WindowPlace, RestoresTheStoredSizeOrTheFallbackWithinTheMinimum)
{
    struct Case
    {
        const char* name;
        QVariant width, height; // as stored: an integer, a text, or nothing
        QSize size;
    };
    // A missing or mistyped half discards both halves. A stored size is only raised to the
    // minimum: 100×480 becomes 320×480. Zero and negative values are not treated as missing: 0×-5
    // becomes the minimum 320×150.
    const Case cases[] = {
        {"stored size", 640, 480, {640, 480}},
        {"nothing stored: the fallback, raised to the minimum", {}, {}, {320, 200}},
        {"width only", 640, {}, {320, 200}},
        {"height only", {}, 480, {320, 200}},
        {"mistyped width", "wide", 480, {320, 200}},
        {"mistyped height", 640, "tall", {320, 200}},
        {"below the minimum", 100, 480, {320, 480}},
        {"zero and negative", 0, -5, {320, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file between cases keeps one case's stored values from leaking into the
        // next.
        QFile::remove(folder.SettingsFile());
        testsupport::WriteSetting(kPlace.widthName, c.width);
        testsupport::WriteSetting(kPlace.heightName, c.height);
        // An odd size first shows that Restore really sets the size, rather than leaving the
        // previous case's size in place.
        window.resize(999, 999);
        kPlace.Restore(&window);
        EXPECT_EQ(window.size(), c.size);
    }
}

TEST_F(WindowPlace, MoreSettingsAreReadFirstAndTheirFailureFallsBack)
{
    testsupport::WriteSetting("SampleName", "Mine");
    QString name;
    // The callback gets the opened settings. No size is stored yet, so the window still takes the
    // fallback.
    kPlace.Restore(&window,
                   [&](const platform::Settings& key) { name = key.ReadString("SampleName"); });
    EXPECT_EQ(name, "Mine") << "read, though the size then falls back";
    EXPECT_EQ(window.size(), QSize(320, 200));

    testsupport::WriteSetting(kPlace.widthName, 640);
    testsupport::WriteSetting(kPlace.heightName, 480);
    // The throw does not escape Restore, and the valid 640×480 just stored is then ignored in
    // favour of the fallback.
    kPlace.Restore(&window, [](const platform::Settings&) { throw std::runtime_error("unread"); });
    EXPECT_EQ(window.size(), QSize(320, 200));
}

TEST_F(WindowPlace, KeepStoresTheSizeForTheNextOpening)
{
    window.resize(700, 500);
    kPlace.Keep(&window);
    platform::Settings key;
    key.Open(platform::Settings::Access::ReadOnlyNoCreate);
    EXPECT_EQ(key.ReadInteger(kPlace.widthName), 700);
    EXPECT_EQ(key.ReadInteger(kPlace.heightName), 500);

    QWidget next;
    // A fresh widget with no minimum gets exactly the kept 700×500.
    kPlace.Restore(&next);
    EXPECT_EQ(next.size(), QSize(700, 500));
}

// Settings that cannot be read open the window at its fallback; a size that cannot be
// stored is reported to the caller.
TEST_F(WindowPlace, AnUnreadableSettingsFileFallsBackAndKeepThrows)
{
    // A directory at the settings file's path makes it both unreadable and unwritable.
    ASSERT_TRUE(QDir().mkpath(folder.SettingsFile()));
    kPlace.Restore(&window);
    EXPECT_EQ(window.size(), QSize(320, 200));

    window.resize(700, 500);
    EXPECT_THROW(kPlace.Keep(&window), platform::SettingsError);
    // The failed Keep leaves the directory where it was.
    EXPECT_TRUE(QFileInfo(folder.SettingsFile()).isDir());
}
