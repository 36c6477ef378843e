// The Excel command: the shown view written as a workbook and handed to the desktop.
#include "ViewFixture.h"

#include "support/CacheFolder.h"
#include "support/DesktopStandIn.h"
#include "support/ZipReader.h"
#include "widgets/Dialogs.h"

#include <QFileInfo>
#include <QKeyEvent>

namespace viewtest {

using testsupport::DesktopStandIn;

TEST_F(ViewsTest, CtrlEExportsThePlayerViewAndTheDesktopOpensIt)
{
    testsupport::CacheFolder cache;
    DesktopStandIn desktop(true);
    StartForm();
    ShowPlayer(kAnn);

    QKeyEvent ctrlE(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(form->Commands.FormKeyDown(&ctrlE));

    EXPECT_EQ(dialogs::ShownCount(), 0);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(QFileInfo(desktop.opened[0]).fileName(), "Torvale-20250515-120000.xlsx");
    EXPECT_EQ(cache.Files(), QStringList{"Torvale-20250515-120000.xlsx"});

    const testsupport::ZipReader zip(desktop.opened[0]);
    ASSERT_TRUE(zip.IsValid());
    // The header and Ann's seven matches.
    const QByteArray sheet = zip.Read("xl/worksheets/sheet1.xml");
    // A row 8 but no row 9 means one header row plus exactly Ann's seven match rows.
    EXPECT_TRUE(sheet.contains(R"(<row r="8")"));
    EXPECT_FALSE(sheet.contains(R"(<row r="9")"));
    const QString strings = QString::fromUtf8(zip.Read("xl/sharedStrings.xml"));
    for (const QString& text : {kAnn, kBob, QStringLiteral("Old Masters"),
                                QStringLiteral("01.11.2018"), QStringLiteral("6-2 ret.")})
        EXPECT_TRUE(strings.contains(text)) << text.toStdString();
}

TEST_F(ViewsTest, ExcelReportsWhatWentWrongAndLeavesNoHalfFile)
{
    // Each case sets up one way the export can fail and states what must follow.
    struct Case
    {
        const char* what;
        QString player;
        bool brokenCache;
        bool desktopOpens;
        // An index into LanguageTable whose text starts the expected error message. opened and
        // files count the desktop hand-offs and the files left in the cache.
        int entry; // 0: no message
        int opened;
        int files;
    };
    const Case cases[] = {
        {"nothing opens the file", kAnn, false, false, 467, 1, 1},
        {"the cache folder cannot be made", kAnn, true, true, 468, 0, 0},
        {"an empty view", QStringLiteral("Al Smith/Bo Jones"), false, true, 0, 0, 0},
    };
    StartForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the recorded dialogs so that ShownCount and LastShown see only this case.
        dialogs::ResetForTesting();
        testsupport::CacheFolder cache(c.brokenCache);
        DesktopStandIn desktop(c.desktopOpens);
        ShowPlayer(c.player);
        // An OK answer is queued only when an error message is expected, so that message is
        // answered and closed.
        if (c.entry)
            dialogs::AnswerNext(dialogs::Answer::Ok);

        form->Context().ExcelButtonClick();

        EXPECT_EQ(dialogs::ShownCount(), c.entry ? 1 : 0);
        if (c.entry) {
            EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Error);
            EXPECT_TRUE(dialogs::LastShown().text.startsWith(form->LanguageTable[c.entry]));
            // Every error message carries entry 1 of the language table as its caption.
            EXPECT_EQ(dialogs::LastShown().caption, form->LanguageTable[1]);
        }
        EXPECT_EQ(desktop.opened.size(), c.opened);
        // When nothing opens the file, the written workbook stays in the cache. A broken cache
        // folder or an empty view leaves no file at all.
        EXPECT_EQ(cache.Files().size(), c.files);
    }
}

} // namespace viewtest
