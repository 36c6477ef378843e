/*
 * Checks the note command for a shown player and a shown tournament in turn. Clicking the note
 * button opens the notepad dialog, and the queued answer records its title, its row key and the
 * busy flag before accepting.
 */
#include "notes/Notepad.h"
#include "ui/views/ViewFixture.h"
#include "widgets/Dialogs.h"

#include <QLabel>
#include <QToolButton>

namespace {

using NoteCommand = viewtest::ViewsTest;

TEST_F(NoteCommand, EditsTheNoteOfTheShownPlayerOrTournamentUnderItsName)
{
    StartForm();
    struct Case
    {
        const char* view;
        std::function<void()> show;
        int key;
    };
    const Case cases[] = {
        {"player", [this] { ShowPlayer(viewtest::kAnn); }, viewtest::Ann},
        {"tournament",
         [this] {
             form->CurrentTourId = 10;
             form->ShowTourView();
         },
         200010},
    };
    for (const Case& c : cases) {
        c.show();
        QString title;
        int edited = -1;
        bool busy = false;
        dialogs::AnswerNextDialog([&](QDialog& dialog) {
            auto& editor = static_cast<TNotepadForm&>(dialog);
            title = editor.windowTitle();
            edited = editor.Row().key;
            // BusyFlag is read while the modal dialog is open, so the test sees it set during the
            // edit and cleared once click returns.
            busy = form->BusyFlag;
            editor.accept();
        });
        form->Context().NoteButton->click();
        EXPECT_EQ(title, "Notes: " + form->Header().Label1->text()) << c.view;
        EXPECT_FALSE(form->Header().Label1->text().isEmpty()) << c.view;
        EXPECT_EQ(edited, c.key) << c.view;
        EXPECT_EQ(form->NoteKey, c.key) << c.view;
        EXPECT_TRUE(busy) << c.view;
        EXPECT_FALSE(form->BusyFlag) << c.view;
    }
}

} // namespace
