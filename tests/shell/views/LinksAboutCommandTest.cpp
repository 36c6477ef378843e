// The Links and About commands of the main window.
#include "ViewFixture.h"

#include "demodata/Schema.h"
#include "platform/db/Error.h"
#include "shell/About.h"
#include "shell/Links.h"
#include "support/OpenWindow.h"
#include "widgets/Dialogs.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

namespace viewtest {

TEST_F(ViewsTest, LinksAndAboutOpenModallyFromTheirKeysAndTheSystemMenu)
{
    // Only the links database is created, and one row is inserted so that the first list item has
    // a known text, "Mine".
    folder->CreateDatabases({demo::DbKind::Links});
    folder->Exec("mylinks.mdb",
                 "insert into links values (0, 8, 'Mine', 'Club', 'http://c.example/')");
    StartForm();
    TMainForm& f = *form;

    bool busy = false;
    QStringList seen;
    // BusyFlag is read inside the callback because it is set only while the dialog is shown. Once
    // FormKeyDown returns, the flag must be false again.
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        busy = f.BusyFlag;
        auto& links = dynamic_cast<TLinksForm&>(dialog);
        EXPECT_EQ(testsupport::OpenWindow("LinksForm"), &links);
        seen << links.ListView1->item(0)->text();
    });
    QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    // FormKeyDown returns true when it has handled the key.
    EXPECT_TRUE(f.Commands.FormKeyDown(&ctrlL));
    EXPECT_TRUE(busy);
    EXPECT_FALSE(f.BusyFlag);
    // After the dialog closes, OpenWindow no longer finds it, so the window does not outlive its
    // modal run.
    EXPECT_EQ(testsupport::OpenWindow("LinksForm"), nullptr);

    for (int i = 0; i < 2; ++i) {
        busy = false;
        dialogs::AnswerNextDialog([&](QDialog& dialog) {
            busy = f.BusyFlag;
            auto& about = dynamic_cast<TAboutBox&>(dialog);
            EXPECT_EQ(testsupport::OpenWindow("AboutBox"), &about);
            seen << about.Label5->text();
        });
        if (i == 0) {
            QKeyEvent ctrlI(QEvent::KeyPress, Qt::Key_I, Qt::ControlModifier);
            EXPECT_TRUE(f.Commands.FormKeyDown(&ctrlI));
        } else {
            f.Tray.SystemAbout->trigger();
        }
        EXPECT_TRUE(busy);
        EXPECT_FALSE(f.BusyFlag);
        EXPECT_EQ(testsupport::OpenWindow("AboutBox"), nullptr);
    }
    EXPECT_EQ(seen, QStringList({"Mine", "Data version: 120 (01.05.2025)",
                                 "Data version: 120 (01.05.2025)"}));
    // No queued answer is left, so each of the three dialogs opened exactly once.
    EXPECT_EQ(dialogs::PendingAnswers(), 0);
}

// No database is created here. The click throws db::Error out of LinksSpeedButtonClick, and
// BusyFlag must still be clear afterwards with no dialog shown.
TEST_F(ViewsTest, LinksWithoutTheUsersFileFailsAndLeavesBusyFlagClear)
{
    StartForm();
    EXPECT_THROW(form->Commands.LinksSpeedButtonClick(), db::Error);
    EXPECT_FALSE(form->BusyFlag);
    EXPECT_EQ(dialogs::ShownCount(), 0);
}

} // namespace viewtest
