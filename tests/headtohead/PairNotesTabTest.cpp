#include "headtohead/PairNotesTab.h"

#include "demodata/Schema.h"
#include "notes/Notepad.h"
#include "support/DesktopStandIn.h"
#include "support/FakeServices.h"
#include "support/ProgramFolder.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Player ids that double as keys of the two rows inserted into the notes table.
constexpr int kLeft = 7, kRight = 8;
constexpr int kTourKey = 200012; // what the main window's NoteKey holds meanwhile

class PairNotesTabTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dialogs::ResetForTesting();
        folder.CreateDatabases({demo::DbKind::Notes});
        // The right note mixes javascript:, file:, https and mailto links; only the last two are
        // expected to open.
        folder.Exec("mynotes.mdb", R"sql(insert into notes values
            (7, '<p>Left www.left.example/a</p>'),
            (8, '<p><a href="javascript:alert(1)">script</a> <a href="file:///etc/passwd">local</a>
                 https://right.example/b mailto:me@right.example</p>'))sql");
        main.state.PairPlayer1 = "Ann Left";
        main.state.PairPlayer2 = "Bea Right";
        main.state.NoteKey = kTourKey;
    }
    void TearDown() override { dialogs::ResetForTesting(); }

    void Open(int player2Id = kRight)
    {
        tab = std::make_unique<headtohead::PairNotesTab>(main);
        // Sized and shown so the text is laid out and cursorRect in PressOn gives real positions.
        tab->resize(765, 440);
        tab->show();
        tab->OpenNotes(kLeft, player2Id);
    }

    // What a left-button press on the first character after `word`'s first one opens.
    QStringList PressOn(QTextEdit* box, const QString& word)
    {
        browser.opened.clear();
        QTextCursor at(box->document());
        // Index plus one puts the caret after the word's first character. The centre of that caret
        // rect, moved 2 pixels right, lands on the second character, e.g. the second w of 'www'.
        at.setPosition(int(box->toPlainText().indexOf(word)) + 1);
        const QPoint point = box->cursorRect(at).center() + QPoint(2, 0);
        QMouseEvent press(QEvent::MouseButtonPress, point, box->viewport()->mapToGlobal(point),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &press);
        return browser.Texts();
    }

    testsupport::ProgramFolder folder;
    testsupport::FakeServices main;
    std::unique_ptr<headtohead::PairNotesTab> tab;
    testsupport::BrowserStandIn browser;
};

TEST_F(PairNotesTabTest, EachNoteOpensItsOwnWebAndMailLinksOnly)
{
    main.state.NotesWrap = false;
    Open();
    EXPECT_EQ(tab->DBRichEdit1->toPlainText(), "Left www.left.example/a");
    EXPECT_TRUE(tab->DBRichEdit2->toPlainText().startsWith("script local"));
    for (QTextEdit* box : {tab->DBRichEdit1, tab->DBRichEdit2}) {
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->lineWrapMode(), QTextEdit::NoWrap);
    }
    EXPECT_EQ(PressOn(tab->DBRichEdit1, "www"), QStringList{"http://www.left.example/a"});
    EXPECT_EQ(PressOn(tab->DBRichEdit2, "https"), QStringList{"https://right.example/b"});
    EXPECT_EQ(PressOn(tab->DBRichEdit2, "mailto"), QStringList{"mailto:me@right.example"});
    EXPECT_EQ(PressOn(tab->DBRichEdit2, "script"), QStringList{});
    EXPECT_EQ(PressOn(tab->DBRichEdit2, "local"), QStringList{});

    // A player without a note: an empty box beside the other's note.
    Open(9);
    EXPECT_EQ(tab->DBRichEdit2->toPlainText(), "");
    EXPECT_EQ(tab->DBRichEdit1->toPlainText(), "Left www.left.example/a");
}

TEST_F(PairNotesTabTest, EditShowsTheNoteAgainAtOnceAndLeavesNoteKeyAsItWas)
{
    Open();
    int editedKey = 0;
    QString title;
    // Saves new text and accepts, so when the click returns the tab must already show it.
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        auto& form = static_cast<TNotepadForm&>(dialog);
        editedKey = form.Row().key;
        title = form.windowTitle();
        form.DBRichEdit1->setPlainText("saved note");
        form.SaveButton->click();
        form.accept();
    });
    tab->Edit2Button->click();
    EXPECT_EQ(editedKey, kRight);
    EXPECT_EQ(title, "Notes: Bea Right");
    EXPECT_EQ(tab->DBRichEdit2->toPlainText(), "saved note");
    EXPECT_EQ(tab->DBRichEdit1->toPlainText(), "Left www.left.example/a");
    EXPECT_EQ(main.state.NoteKey, kTourKey);

    // Closed without saving: the note is read again all the same.
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        editedKey = static_cast<TNotepadForm&>(dialog).Row().key;
        // The note changes in the database while the dialog is open, then the dialog is dismissed
        // unsaved.
        folder.Exec("mynotes.mdb", "update notes set Note = 'changed meanwhile' where id = 7");
        dialog.reject();
    });
    tab->Edit1Button->click();
    EXPECT_EQ(editedKey, kLeft);
    EXPECT_EQ(tab->DBRichEdit1->toPlainText(), "changed meanwhile");
    EXPECT_EQ(main.state.NoteKey, kTourKey);
}

} // namespace
