// The tool-bar commands, their shortcuts and the keyboard of the main window.
#include "shell/Main.h"

#include "browser/Games.h"
#include "browser/History.h"
#include "browser/Player.h"
#include "browser/Tour.h"
#include "core/MatchCopyLine.h"
#include "core/PairPick.h"
#include "details/Rating.h"
#include "platform/Settings.h"
#include "shell/About.h"
#include "shell/Links.h"
#include "shell/Options.h"
#include "shell/Update.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"
#include "widgets/StringGrid.h"
#include "widgets/UsLayoutKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QToolButton>

void TMainForm::ConnectCommands()
{
    // Each row pairs a tool-bar button with the member it runs on a click, so one connect call per
    // row wires the whole tool bar; a new command needs a row here and, for a shortcut, a case in
    // FormKeyDown.
    const std::pair<QToolButton*, void (TMainForm::*)()> commands[] = {
        {PlayerSpeedButton, &TMainForm::PlayerSpeedButtonClick},
        {TourSpeedButton, &TMainForm::TourSpeedButtonClick},
        {HistorySpeedButton, &TMainForm::HistorySpeedButtonClick},
        {TodaySpeedButton, &TMainForm::TodaySpeedButtonClick},
        {LiveSpeedButton, &TMainForm::LiveSpeedButtonClick},
        {UpdateSpeedButton, &TMainForm::UpdateSpeedButtonClick},
        {RatingsSpeedButton, &TMainForm::RatingsSpeedButtonClick},
        {OptionsSpeedButton, &TMainForm::OptionsSpeedButtonClick},
        {LinksSpeedButton, &TMainForm::LinksSpeedButtonClick},
        {HelpSpeedButton, &TMainForm::HelpSpeedButtonClick},
        {AboutSpeedButton, &TMainForm::AboutSpeedButtonClick},
        {ExitSpeedButton, &TMainForm::ExitSpeedButtonClick},
    };
    // The clicked signal's checked argument is dropped, since every handler in the table takes no
    // arguments.
    for (const auto& [button, handler] : commands)
        connect(button, &QToolButton::clicked, this, handler);
    // The window sees every key of its children first.
    qApp->installEventFilter(this);
}

// The picker leaves its choice in PickedPlayerName, and an empty name means nothing was picked;
// PlayerForm points at the dialog only while Exec runs and is cleared before the form goes out of
// scope at the closing brace.
void TMainForm::PlayerSpeedButtonClick()
{
    // The picker's size and the recent players: one save for the pick.
    platform::Settings::Batch settingsWrites;
    {
        // The busy scope and the form both end at the closing brace, before the view below
        // changes.
        const BusyScope busy(*this);
        TPlayerForm form(*this);
        PlayerForm = &form;
        dialogs::Exec(&form);
        PlayerForm = nullptr;
    }
    // Even with nothing picked, the batch is committed so that what the picker itself wrote is
    // saved.
    if (PickedPlayerName.isEmpty()) {
        settingsWrites.Commit();
        return;
    }
    // The view being replaced goes onto the history first, so Back returns to it; with no view
    // shown there is nothing to keep.
    if (ViewMode != core::NoViewMode)
        PushViewHistory(false);
    FocusedPlayer = PickedPlayerName;
    // The recent list gains the name before SaveRecentPlayers writes it, so the saved list already
    // holds the new pick.
    core::AddRecentPlayer(RecentPlayers, PickedPlayerName);
    ApplyPendingFilter();
    // The scope lives until the function returns, so it covers the save, the commit and
    // ShowPlayerView.
    const TGamesForm::RefreshScope refreshing;
    SaveRecentPlayers();
    settingsWrites.Commit();
    // False keeps the filters, so the one just applied by ApplyPendingFilter stays in force.
    ShowPlayerView(false);
}

// Works like the player pick, but the picker fills two names and PairPick::Accepts decides whether
// they make a pair worth showing.
void TMainForm::HistorySpeedButtonClick()
{
    platform::Settings::Batch settingsWrites;
    {
        const BusyScope busy(*this);
        THistoryForm form(*this);
        dialogs::Exec(&form);
    }
    if (!core::PairPick::Accepts(PickedPair1, PickedPair2)) {
        settingsWrites.Commit();
        return;
    }
    if (ViewMode != core::NoViewMode)
        PushViewHistory(false);
    PairPlayer1 = PickedPair1;
    PairPlayer2 = PickedPair2;
    core::PairPick::AddToRecent(RecentPlayers, PickedPair1, PickedPair2);
    // The name is cleared before the head-to-head view is shown, as Back and Forward do before
    // theirs.
    TodayTourName.clear();
    SaveRecentPlayers();
    settingsWrites.Commit();
    ShowHeadToHeadView();
}

// False turns off the round filter in the picker. A PickedTourId of 0 means no tour was picked.
// This command writes no settings, so it needs no batch.
void TMainForm::TourSpeedButtonClick()
{
    {
        const BusyScope busy(*this);
        TTourForm form(*this, false);
        dialogs::Exec(&form);
    }
    if (PickedTourId == 0)
        return;
    if (ViewMode != core::NoViewMode)
        PushViewHistory(false);
    CurrentTourId = PickedTourId;
    ShowTourView();
}

void TMainForm::OptionsSpeedButtonClick()
{
    // The result is kept outside the block, so options are applied only after the dialog and its
    // busy scope have ended.
    int result = QDialog::Rejected;
    {
        const BusyScope busy(*this);
        TOptionsForm form(*this);
        result = dialogs::Exec(&form);
    }
    if (result == QDialog::Accepted)
        ApplyOptions();
}

void TMainForm::UpdateSpeedButtonClick()
{
    const BusyScope busy(*this);
    TUpdateForm form(*this);
    // UpdateForm points at the dialog only while it runs. Here the busy scope spans the whole
    // function.
    UpdateForm = &form;
    dialogs::Exec(&form);
    UpdateForm = nullptr;
}

// The list itself switches the view to the player chosen in it.
void TMainForm::RatingsSpeedButtonClick()
{
    const BusyScope busy(*this);
    TRatingForm form(*this);
    dialogs::Exec(&form);
}

// Windows whose turn has not come yet: their commands do nothing so far.
void TMainForm::TodaySpeedButtonClick() {}
void TMainForm::LiveSpeedButtonClick() {}
void TMainForm::LinksSpeedButtonClick()
{
    const BusyScope busy(*this);
    TLinksForm form(*this);
    LinksForm = &form;
    dialogs::Exec(&form);
}

void TMainForm::AboutSpeedButtonClick()
{
    const BusyScope busy(*this);
    TAboutBox box(*this);
    AboutBox = &box;
    dialogs::Exec(&box);
}

// The topic name is "menu1" followed by the language letter; F1 builds "work1" the same way.
void TMainForm::HelpSpeedButtonClick()
{
    Help::ShowTopic(QStringLiteral("menu1") + LanguageLetter);
}

// When the setting says closing minimises, the Exit button minimises the window instead of closing
// it.
void TMainForm::ExitSpeedButtonClick()
{
    if (CloseMinimises())
        showMinimized();
    else
        close();
}

// The line is built from the first seven columns of the selected row; Ctrl+C calls this only when
// the grid is visible and holds a row below the header.
QString TMainForm::CopyLineOfSelectedRow() const
{
    const int row = Grid->Row();
    std::array<QString, 7> cells;
    for (int col = 0; col < 7; ++col)
        cells[col] = Grid->Cells(col, row);
    return core::MatchCopyLine(cells);
}

// The handler runs only when its button exists, is visible and is enabled, so a shortcut reaches
// only a command that the current view offers. The result tells whether it ran.
bool TMainForm::RunIfAvailable(QToolButton* button, void (TMainForm::*handler)())
{
    if (button && button->isVisible() && button->isEnabled()) {
        (this->*handler)();
        return true;
    }
    return false;
}

// Rows are searched from 1, since row 0 is the header. The first row whose column 0 or 1 contains
// the buffer in any case is selected; for example, "han" matches "Hanover". With no match, the
// selection stays where it was.
void TMainForm::SearchGrid()
{
    if (!Grid->isVisible())
        return;
    const QString& needle = SearchBuffer;
    for (int row = 1; row < Grid->RowCount(); ++row) {
        if (Grid->Cells(0, row).contains(needle, Qt::CaseInsensitive) ||
            Grid->Cells(1, row).contains(needle, Qt::CaseInsensitive)) {
            Grid->SetRow(row);
            return;
        }
    }
}

namespace {

// The key as the window's commands read it. With the US keyboard setting, letters, digits
// and "/" are read by their place, so that shortcuts and the search work whatever layout is
// active.
int CommandKey(const QKeyEvent& event, bool usLayout)
{
    // UsLayoutKey gives Key_unknown for keys it does not map by position, and those fall back to
    // the event's own key.
    if (usLayout) {
        const Qt::Key us = widgets::UsLayoutKey(event);
        if (us != Qt::Key_unknown)
            return us;
    }
    return event.key();
}

} // namespace

// Returns true when the key was used, and the filter then stops it. The checks run in this order:
// F1, the arrows, Ctrl shortcuts, then search keys.
bool TMainForm::FormKeyDown(QKeyEvent* event)
{
    const int key = CommandKey(*event, KbrdLayout);
    if (key == Qt::Key_F1) {
        Help::ShowTopic(QStringLiteral("work1") + LanguageLetter);
        return true;
    }
    // Left and Right are used only when Back or Forward actually ran; otherwise the key goes on
    // through the checks below and, unless something else takes it, reaches the focused widget.
    if (key == Qt::Key_Left && RunIfAvailable(BackButton, &TMainForm::BackButtonClick))
        return true;
    if (key == Qt::Key_Right && RunIfAvailable(ForwButton, &TMainForm::ForwButtonClick))
        return true;

    // Every listed Ctrl key counts as used, even when RunIfAvailable did nothing. The tool-bar
    // commands are called directly, without the visibility check, and unlisted Ctrl keys are
    // passed on.
    if (event->modifiers() & Qt::ControlModifier) {
        // The digits and "/" of the shortcuts are those of the main keys, not of the pad.
        if (event->modifiers() & Qt::KeypadModifier)
            return false;
        switch (key) {
        case Qt::Key_C:
            // Ctrl+C is used even when there is nothing to copy, so the focused widget never
            // copies on its own.
            if (Grid->RowCount() > 1 && Grid->isVisible())
                QGuiApplication::clipboard()->setText(CopyLineOfSelectedRow());
            return true;
        case Qt::Key_P: PlayerSpeedButtonClick(); return true;
        case Qt::Key_T: TourSpeedButtonClick(); return true;
        case Qt::Key_H: HistorySpeedButtonClick(); return true;
        case Qt::Key_Z: TodaySpeedButtonClick(); return true;
        case Qt::Key_U: UpdateSpeedButtonClick(); return true;
        case Qt::Key_O: OptionsSpeedButtonClick(); return true;
        case Qt::Key_R: RatingsSpeedButtonClick(); return true;
        case Qt::Key_L: LinksSpeedButtonClick(); return true;
        case Qt::Key_I: AboutSpeedButtonClick(); return true;
        case Qt::Key_X: ExitSpeedButtonClick(); return true;
        // Either key code runs Live.
        case Qt::Key_Slash:
        case Qt::Key_Question: LiveSpeedButtonClick(); return true;
        case Qt::Key_5: TourDetButtonClick(); return true;
        case Qt::Key_B: RunIfAvailable(BackButton, &TMainForm::BackButtonClick); return true;
        case Qt::Key_F: RunIfAvailable(ForwButton, &TMainForm::ForwButtonClick); return true;
        case Qt::Key_1: RunIfAvailable(Player1Button, &TMainForm::Player1ButtonClick); return true;
        case Qt::Key_2: RunIfAvailable(Player2Button, &TMainForm::Player2ButtonClick); return true;
        case Qt::Key_Q: RunIfAvailable(OtherButton, &TMainForm::OtherButtonClick); return true;
        case Qt::Key_N: RunIfAvailable(NoteButton, &TMainForm::NoteButtonClick); return true;
        case Qt::Key_E: RunIfAvailable(ExcelButton, &TMainForm::ExcelButtonClick); return true;
        case Qt::Key_G: RunIfAvailable(DrawButton, &TMainForm::DrawButtonClick); return true;
        case Qt::Key_8: RunIfAvailable(QButton, &TMainForm::QButtonClick); return true;
        case Qt::Key_D: RunIfAvailable(DetailButton, &TMainForm::DetailButtonClick); return true;
        case Qt::Key_M: RunIfAvailable(Detail2Button, &TMainForm::Detail2ButtonClick); return true;
        case Qt::Key_V: RunIfAvailable(PrevButton, &TMainForm::PrevButtonClick); return true;
        case Qt::Key_J: RunIfAvailable(TourButton, &TMainForm::TourButtonClick); return true;
        case Qt::Key_Y: RunIfAvailable(HistoryButton, &TMainForm::HistoryButtonClick); return true;
        case Qt::Key_K: RunIfAvailable(FiltersButton, &TMainForm::FiltersButtonClick); return true;
        default: return false;
        }
    }

    // Both keys clear the whole search, not one letter, and move the selection back to the first
    // data row.
    if (key == Qt::Key_Escape || key == Qt::Key_Backspace) {
        SearchBuffer.clear();
        if (Grid->isVisible() && Grid->RowCount() > 1)
            Grid->SetRow(1);
        return true;
    }
    // Qt's letter codes are consecutive, so key minus Key_A is the letter's index; for example,
    // Key_D appends 'd'. The search ignores case anyway. Each letter is used even when no row
    // matches.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        SearchBuffer += QChar('a' + (key - Qt::Key_A));
        SearchGrid();
        return true;
    }
    return false;
}

// The filter sits on the application, so it sees every object's events; only key presses aimed at
// a widget of this window are handled, and none while BusyFlag is set.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && !BusyFlag) {
        // Each key reaches the filter once per widget on its way up; take it at the first.
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // A key is handled when it reaches the focus widget or the window itself, or when no
        // widget has focus, so each press runs FormKeyDown once.
        if (watched == QApplication::focusWidget() || watched == this ||
            !QApplication::focusWidget()) {
            if (FormKeyDown(keyEvent))
                return true;
        }
    }
    // Everything not used above goes on as usual.
    return QMainWindow::eventFilter(watched, event);
}
