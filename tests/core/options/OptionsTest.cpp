/*
 * Tests core::Options, whose table Values gives each setting a name and one of four kinds: text,
 * secret, boolean or colour. The first test writes a MainSettings through Options::Write into a
 * temporary settings file, then checks the order of the written names and reads each value back by
 * its kind. The other tests check default colours against ColourPanels, what CopyEdited carries
 * into the main settings, the language file list and the biorhythm periods.
 */
#include "core/Options.h"

#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Options = core::Options;

TEST(OptionsValues, AreWrittenInTheirOrderAsTextsBooleansAndColoursThenTheLanguage)
{
    // Texts come first, then booleans, then colours, then Lang_ID.
    QStringList expected = {"ProxyAddr",       "ProxyPort",  "ProxyUserID", "ProxyPassword",
                            "ShowHints",       "MinTray",    "ExitTray",    "NotesWrap",
                            "ContrCursor",     "KbrdLayout", "AlgBio",      "UseProxy",
                            "UseAltUpdateURL", "Docs",       "AllCol",      "SeasonCol",
                            "RoundCol",        "WCCol",      "DLCol",       "MatCol"};
    // Rounds 14 and 15 have no colour. Each round number is padded to two digits, so round 1 gives
    // R01Col.
    for (int round : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19})
        expected << QStringLiteral("R%1Col").arg(round, 2, 10, QChar('0'));
    expected << QStringList{"CursorCol", "WinCol",   "LoseCol",  "Pla1Col",  "Pla2Col",
                            "Rang0Col",  "Rang1Col", "Rang2Col", "Rang3Col", "Lang_ID"};

    // Every value differs from its neighbours, so a value read from the wrong member shows.
    core::MainSettings values;
    values.ProxyAddr = "proxy.example.org";
    values.ProxyPort = "8080";
    values.ProxyUserID = "O'Neil \"x\"";
    values.ProxyPassword = "secret";
    values.MinTray = values.NotesWrap = values.KbrdLayout = values.UseProxy = values.Docs = true;
    // The increment runs before each assignment, so the colours are 0x020304, 0x030405 and so on,
    // all different.
    int colour = 0x010203;
    // ColourOf yields a reference into the settings, so assigning to it sets the colour of that
    // name.
    for (const Options::Value& value : Options::Values())
        if (value.kind == Options::Kind::Colour)
            Options::ColourOf(values, value.name) = colour += 0x010101;

    QTemporaryDir dir;
    platform::Settings key(dir.filePath("fresh.reg"));
    // Write must save the file exactly once, as the platform's save counter shows.
    const int saves = platform::Settings::SaveCount();
    Options::Write(key, values, "Russian");
    EXPECT_EQ(platform::Settings::SaveCount(), saves + 1);

    QFile file(key.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList written;
    // Only lines that start with a quoted name followed by = are values; section headers and other
    // lines are skipped.
    const QRegularExpression valueLine(QStringLiteral("^\"([^\"]+)\"="));
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (const auto match = valueLine.match(line); match.hasMatch())
            written << match.captured(1);
    EXPECT_EQ(written, expected);

    const platform::Settings read(key.FilePath());
    for (const Options::Value& value : Options::Values()) {
        SCOPED_TRACE(value.name.toStdString());
        const QVariant copy = Options::CopyOf(values, value.name);
        switch (value.kind) {
        case Options::Kind::Text:
        case Options::Kind::Secret: // no keyring answers in tests: the file keeps it
            EXPECT_EQ(read.ReadString(value.name), copy.toString());
            // A text is stored as a string, so reading it as an integer throws.
            EXPECT_THROW(read.ReadInteger(value.name), platform::SettingsError);
            break;
        case Options::Kind::Boolean:
            // A boolean is stored as the integer 1 or 0.
            EXPECT_EQ(read.ReadInteger(value.name), copy.toBool() ? 1 : 0);
            break;
        case Options::Kind::Colour:
            EXPECT_EQ(read.ReadInteger(value.name), copy.toInt());
            break;
        }
    }
    // The language is written last, as a string.
    EXPECT_EQ(read.ReadString("Lang_ID"), "Russian");
    // Start-up reads the round colours as "R05col".
    EXPECT_EQ(read.ReadInteger("R05col"), Options::ColourOf(values, "R05Col"));
}

// Each colour in Values has a default and exactly one panel naming its setting, and the counts
// match. A colour added without a panel or without a default therefore fails here.
TEST(OptionsValues, DefaultColoursAndTheirPanels)
{
    const struct
    {
        const char* setting;
        int colour;
    } defaults[] = {
        {"AllCol", 0xFC00CB},   {"SeasonCol", 0xFFDE00}, {"RoundCol", 0x44FF8B},
        {"WCCol", 0x26C9FF},    {"DLCol", 0x004AFF},     {"MatCol", 0x3F85CD},
        {"WinCol", 0xF0FFF0},   {"LoseCol", 0xF5F0FF},   {"Pla1Col", 0xFFFFE0},
        {"Pla2Col", 0xE6F5FD},  {"CursorCol", 0xD1CE00}, {"Rang0Col", 0x90FEFD},
        {"Rang1Col", 0xA2D3FE}, {"Rang2Col", 0x9BD289},  {"Rang3Col", 0xE4AD49},
        {"R01Col", 0xF1FCFF},   {"R02Col", 0xD5F6FF},    {"R03Col", 0xBCEFFF},
        {"R04Col", 0xA1EAFF},   {"R05Col", 0x87E3FF},    {"R06Col", 0x6DDDFF},
        {"R07Col", 0xC7CCFF},   {"R08Col", 0xF1FFF6},    {"R09Col", 0xD6FFE6},
        {"R10Col", 0xBFFFD7},   {"R11Col", 0xA6FFC7},    {"R12Col", 0x8DFFB4},
        {"R13Col", 0x6CFF9C},   {"R16Col", 0xFEA8FE},    {"R17Col", 0xFFF1D1},
        {"R18Col", 0xFFE4A4},   {"R19Col", 0xFFCE54},
    };
    // Each bool adds 0 or 1, so this counts the colour values.
    int colours = 0;
    for (const Options::Value& value : Options::Values())
        colours += value.kind == Options::Kind::Colour;
    EXPECT_EQ(colours, int(std::size(defaults)));
    EXPECT_EQ(Options::ColourPanels().size(), std::size(defaults));
    for (const auto& expected : defaults) {
        SCOPED_TRACE(expected.setting);
        const auto value =
            std::find_if(Options::Values().begin(), Options::Values().end(),
                         [&](const Options::Value& v) { return v.name == expected.setting; });
        ASSERT_NE(value, Options::Values().end());
        EXPECT_EQ(value->defaultColour, expected.colour);
        EXPECT_EQ(std::count_if(Options::ColourPanels().begin(), Options::ColourPanels().end(),
                                [&](const Options::ColourPanel& p) {
                                    return QLatin1String(p.setting) == expected.setting;
                                }),
                  1);
    }
}

// CopyEdited carries the dialog's values, round colours that have a panel included. Rounds 14 and
// 15 (indices 13 and 14), Tz, recent players and the update address keep the main values: Tz stays
// 0 although the edited copy holds 5.
TEST(OptionsValues, OkCopiesOnlyWhatTheDialogEdits)
{
    core::MainSettings edited;
    edited.WinCol = 0x123456;
    edited.ExitTray = true;
    edited.RoundColors.fill(0x111111);
    edited.Tz = 5;
    core::MainSettings main;
    main.RoundColors.fill(0x222222);
    main.RecentPlayers[0] = "Ann";
    main.UpdateURL25 = "http://u";
    Options::CopyEdited(edited, main);
    EXPECT_EQ(main.WinCol, 0x123456);
    EXPECT_TRUE(main.ExitTray);
    EXPECT_EQ(main.RoundColors[12], 0x111111);
    EXPECT_EQ(main.RoundColors[13], 0x222222); // rounds 14 and 15 have no panel
    EXPECT_EQ(main.RoundColors[14], 0x222222);
    EXPECT_EQ(main.RoundColors[15], 0x111111);
    EXPECT_EQ(main.Tz, 0);
    EXPECT_EQ(main.RecentPlayers[0], "Ann");
    EXPECT_EQ(main.UpdateURL25, "http://u");
}

TEST(OptionsLanguage, ListsTheLanguageFilesAndKeepsThePreviousWhenNoneIsChosen)
{
    QTemporaryDir dir;
    for (const char* name : {"English.lng", "Russian.lng", "notes.txt"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Only .lng files count, named without the extension. The list is sorted because no order is
    // promised.
    QStringList names = Options::LanguageNames(dir.path());
    names.sort();
    EXPECT_EQ(names, (QStringList{"English", "Russian"}));
    EXPECT_EQ(Options::KeptLanguage("Russian", "English"), "Russian");
    // An empty choice keeps the language given second.
    EXPECT_EQ(Options::KeptLanguage("", "English"), "English");
}

TEST(OptionsBiorhythm, ClassicAndPrecisePeriods)
{
    // Both sets are text, and the precise set uses a comma as its decimal separator.
    EXPECT_EQ(Options::BiorhythmPeriods(false), (std::array<QString, 3>{"23", "28", "33"}));
    EXPECT_EQ(Options::BiorhythmPeriods(true),
              (std::array<QString, 3>{"23,688437", "28,426125", "33,163812"}));
}
