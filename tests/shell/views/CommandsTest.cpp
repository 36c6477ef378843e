// The main window's keyboard and its Player command.
#include "ViewFixture.h"

#include "browser/Player.h"
#include "core/MatchGridFill.h"
#include "platform/Settings.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace viewtest {

namespace {

bool Press(TMainForm& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    return form.Commands.FormKeyDown(&event);
}

// A key as a layout other than US gives it: the key and text of that layout, and the scan
// code (X keycode) of the key's place.
bool PressAt(TMainForm& form, quint32 scanCode, int key, const QString& text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
    return form.Commands.FormKeyDown(&event);
}

void Type(TMainForm& form, const QString& letters)
{
    for (QChar c : letters)
        Press(form, Qt::Key_A + (c.toLower().unicode() - 'a'));
}

// Answers the next player picker: searches `text`, takes the first name found, checks
// `result` and presses OK.
void PickInNextPicker(const QString& text, QRadioButton* TPlayerForm::*result)
{
    dialogs::AnswerNextDialog([text, result](QDialog& dialog) {
        auto& picker = dynamic_cast<TPlayerForm&>(dialog);
        picker.PlayerComboBox->setEditText(text);
        picker.RefreshPlayerList();
        (picker.*result)->setChecked(true);
        picker.Button1Click();
    });
}

} // namespace

TEST_F(ViewsTest, TypedLettersSearchBothNameColumnsAndEscStartsAgain)
{
    StartForm();
    TMainForm& f = *form;
    ShowPlayer(kAnn);
    // Ann's list: Bob, Chen, Ed (player 1), Dai, Bob, Chen (player 1), Ed.
    ASSERT_EQ(Column(0).at(2), kEd);

    Type(f, "ed");
    EXPECT_EQ(f.Commands.SearchBuffer, "ed");
    EXPECT_EQ(f.GridPanel().Grid->Row(), 3);
    Type(f, "x"); // nothing matches "edx": the selection stays
    EXPECT_EQ(f.GridPanel().Grid->Row(), 3);

    EXPECT_TRUE(Press(f, Qt::Key_Escape));
    EXPECT_EQ(f.Commands.SearchBuffer, "");
    EXPECT_EQ(f.GridPanel().Grid->Row(), 1);

    Type(f, "WU"); // Chen Wu, in column 1 of row 2; the case does not matter
    EXPECT_EQ(f.GridPanel().Grid->Row(), 2);
    Press(f, Qt::Key_Backspace);
    EXPECT_EQ(f.Commands.SearchBuffer, "");
    EXPECT_EQ(f.GridPanel().Grid->Row(), 1);

    // A new fill forgets what was typed.
    Type(f, "bob");
    ShowPlayer(kChen);
    EXPECT_EQ(f.Commands.SearchBuffer, "");
}

TEST_F(ViewsTest, CtrlCCopiesTheSelectedMatchAsOneLine)
{
    // Two tournaments of the same name ending in a digit, one of them without category.
    folder->Exec("viveded.mdb", "update tours set name_t='Masters 2', rank_t=NULL where id_t=13;"
                                "update tours set name_t='Masters 2' where id_t=12");
    StartForm();
    TMainForm& f = *form;
    ShowPlayer(kAnn);
    QGuiApplication::clipboard()->clear();

    Press(f, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString("Ann Archer - %1  *Spring Open*  15.09.2024  Round 19  5-2  7").arg(kBob));

    // The category digit goes only where the row's tournament has one.
    f.GridPanel().Grid->SetRow(6);
    Press(f, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Chen Wu - Ann Archer  *Masters 2*  02.06.2020  Round 3  5-1  6");
    f.GridPanel().Grid->SetRow(7);
    Press(f, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Ann Archer - Ed Frost  *Masters 2*  01.11.2018  Round 8  5-4  9");
    EXPECT_EQ(f.GridPanel().Grid->Cells(core::ColTour, 7), "Masters 21");
    // The grid draws both names whole.
    EXPECT_EQ(f.GridPanel().GridCellLook(core::ColTour, 6, false).Text, "Masters 2");
    EXPECT_EQ(f.GridPanel().GridCellLook(core::ColTour, 7, false).Text, "Masters 2");
}

TEST_F(ViewsTest, ArrowsAndCtrlLettersRunTheContextCommandsOnlyWhenTheirButtonsAreUp)
{
    StartForm();
    TMainForm& f = *form;
    ShowPlayer(kAnn);
    EXPECT_FALSE(Press(f, Qt::Key_Left)); // nothing to go back to: the grid gets the key

    Press(f, Qt::Key_J, Qt::ControlModifier); // tournament of the selected row
    EXPECT_EQ(f.ViewMode, core::TourViewMode);
    EXPECT_EQ(f.CurrentTourId, 10);
    Press(f, Qt::Key_Q, Qt::ControlModifier); // the opponent's view has no button here
    EXPECT_EQ(f.ViewMode, core::TourViewMode);

    EXPECT_TRUE(Press(f, Qt::Key_Left));
    EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
    EXPECT_TRUE(Press(f, Qt::Key_Right));
    EXPECT_EQ(f.ViewMode, core::TourViewMode);
    Press(f, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
    Press(f, Qt::Key_Q, Qt::ControlModifier); // row 1's opponent: Bob
    EXPECT_EQ(f.FocusedPlayer, kBob);
}

TEST_F(ViewsTest, WithTheUsKeyboardSettingKeysAreReadByTheirPlace)
{
    // X keycodes of the places, and what a Russian or a French layout types there.
    enum : quint32 { PlaceE = 26, PlaceD = 40, PlaceJ = 44, PlaceC = 54, PlaceSlash = 61 };
    enum : quint32 { Place1 = 10, Place5 = 14, Pad1 = 87, Pad5 = 84 };
    const QChar cyrE(0x0443), cyrD(0x0432), cyrJ(0x043E), cyrC(0x0441);
    const auto cyrillic = [](QChar c) { return int(c.toUpper().unicode()); };
    StartForm();
    TMainForm& f = *form;
    ShowPlayer(kAnn);

    // With the setting off, keys of another alphabet neither search nor run shortcuts.
    f.KbrdLayout = false;
    EXPECT_FALSE(PressAt(f, PlaceE, cyrillic(cyrE), cyrE));
    EXPECT_EQ(f.Commands.SearchBuffer, "");
    EXPECT_FALSE(PressAt(f, PlaceSlash, Qt::Key_Period, ".", Qt::ControlModifier));

    f.KbrdLayout = true;
    EXPECT_TRUE(PressAt(f, PlaceE, cyrillic(cyrE), cyrE));
    EXPECT_TRUE(PressAt(f, PlaceD, cyrillic(cyrD), cyrD));
    EXPECT_EQ(f.Commands.SearchBuffer, "ed");
    EXPECT_EQ(f.GridPanel().Grid->Row(), 3);

    QGuiApplication::clipboard()->clear();
    PressAt(f, PlaceC, cyrillic(cyrC), QString(), Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Ed Frost - Ann Archer"));
    // Bets, on a window of the test's own.
    bool betsOpened = false;
    f.Commands.BetsWindow = [&betsOpened] {
        betsOpened = true;
        return std::make_unique<QDialog>();
    };
    dialogs::AnswerNext(dialogs::Answer::Cancel);
    EXPECT_TRUE(PressAt(f, PlaceSlash, Qt::Key_Period, QString(), Qt::ControlModifier));
    EXPECT_TRUE(betsOpened);
    // The details of the last tournament shown; none yet, so an empty window.
    dialogs::AnswerNext(dialogs::Answer::Cancel);
    EXPECT_TRUE(PressAt(f, Place5, Qt::Key_5, QString(), Qt::ControlModifier));
    EXPECT_EQ(dialogs::PendingAnswers(), 0);

    PressAt(f, PlaceJ, cyrillic(cyrJ), QString(), Qt::ControlModifier);
    ASSERT_EQ(f.ViewMode, core::TourViewMode);
    ASSERT_TRUE(f.Context().Player1Button->isVisible());
    // The digits of the numeric pad run nothing, whatever the setting.
    for (bool setting : {true, false}) {
        f.KbrdLayout = setting;
        EXPECT_FALSE(
            PressAt(f, Pad5, Qt::Key_5, QString(), Qt::ControlModifier | Qt::KeypadModifier));
        EXPECT_FALSE(
            PressAt(f, Pad1, Qt::Key_1, QString(), Qt::ControlModifier | Qt::KeypadModifier));
        EXPECT_EQ(f.ViewMode, core::TourViewMode);
    }
    // The main row's 1, where a French layout types "&": player 1's view.
    f.KbrdLayout = true;
    EXPECT_TRUE(PressAt(f, Place1, Qt::Key_Ampersand, QString(), Qt::ControlModifier));
    EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
}

TEST_F(ViewsTest, PlayerCommandShowsThePickedPlayerUnderThePickedFilter)
{
    StartForm();
    TMainForm& f = *form;
    ShowPlayer(kAnn);

    dialogs::AnswerNext(dialogs::Answer::Cancel);
    f.Commands.PlayerSpeedButtonClick();
    EXPECT_EQ(f.FocusedPlayer, kAnn);
    EXPECT_FALSE(f.Context().BackButton->isEnabled());
    EXPECT_FALSE(f.BusyFlag);

    PickInNextPicker("chen", &TPlayerForm::RadioButton2); // his wins only
    f.Commands.PlayerSpeedButtonClick();
    EXPECT_FALSE(f.BusyFlag);
    EXPECT_EQ(f.FocusedPlayer, kChen);
    EXPECT_TRUE(f.ActiveFilter.ResultWin);
    EXPECT_EQ(Column(0), QStringList{kChen});
    EXPECT_EQ(f.RecentPlayers[0], kChen);
    platform::Settings key;
    key.Open(platform::Settings::Access::ReadOnlyNoCreate);
    EXPECT_EQ(key.ReadString("Players_m1"), kChen);

    // The same player again still saves the shown view, and shows him under the new filter.
    PickInNextPicker("chen", &TPlayerForm::RadioButton1);
    f.Commands.PlayerSpeedButtonClick();
    EXPECT_EQ(Column(0).size(), 2);
    EXPECT_EQ(f.RecentPlayers[1], QString()); // already in the list: not added twice
    f.Context().BackButtonClick();
    EXPECT_EQ(f.FocusedPlayer, kChen);
    EXPECT_TRUE(f.ActiveFilter.ResultWin);
    f.Context().BackButtonClick();
    EXPECT_EQ(f.FocusedPlayer, kAnn);
}

TEST_F(ViewsTest, ClosingTheMainWindowEndsTheProgramWhileHelpIsOpen)
{
    StartForm();
    form->Commands.HelpSpeedButtonClick();
    ASSERT_TRUE(Help::Viewer() && Help::Viewer()->isVisible());

    EXPECT_TRUE(EndsTheProgram([this] { form->close(); }));
    Help::ResetForTesting();
}

TEST_F(ViewsTest, ToolBarCaptionsFitTheirButtons)
{
    StartForm();
    for (QToolButton* button : form->Commands.ToolPanel->findChildren<QToolButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_FALSE(button->text().isEmpty());
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()),
                  button->width() - 6);
    }
}

} // namespace viewtest
