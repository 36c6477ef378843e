/*
 * Builds the green tool panel of twelve command buttons and two separators, and gives each button
 * its language caption and tooltip. Each button click and each shortcut goes to a handler. Most
 * handlers open a modal form inside a BusyScope, then act on the choice the form left in the main
 * window's picks. CreateToolPanel must run first, because ConnectCommands and ApplyLanguage use
 * the button pointers it sets. ConnectCommands installs an application-wide event filter. The
 * filter passes key presses in the main window to FormKeyDown, which handles help, back and
 * forward, Ctrl shortcuts through ControlKey and ContextButtonKey, and a type-to-search buffer
 * over the grid.
 */
#include "shell/CommandBar.h"

#include "browser/Games.h"
#include "browser/History.h"
#include "browser/Player.h"
#include "browser/Tour.h"
#include "core/MatchCopyLine.h"
#include "core/PairPick.h"
#include "details/Rating.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "shell/About.h"
#include "shell/Add.h"
#include "shell/ContextPanel.h"
#include "shell/Links.h"
#include "shell/Main.h"
#include "shell/Options.h"
#include "shell/Update.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"
#include "widgets/StringGrid.h"
#include "widgets/UsLayoutKeys.h"
#include "widgets/Wait.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace shell {

namespace {

// A caption wider than its 64-pixel button is drawn narrower instead of being cut: at the
// widest stretch, from its estimate down to 60, at which it fits (60 when none does). Glyph
// widths round, so the estimate can be a pixel or two too wide. Each stretch measured loads
// a face of its own, so the next one is aimed from the width found rather than taken one
// lower; widths grow with the stretch, so the answer is the same.
void FitCaption(QToolButton* button)
{
    // Starts from the panel's 11-pixel font, so each button is fitted afresh even when it already
    // carries a stretched font.
    QFont font = button->parentWidget()->font();
    const QString text = button->text();
    // Six pixels are left for the button's margins. A 64-pixel button leaves 58.
    const int room = button->width() - 6;
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    // An estimate of 0 means the text already fits, and the search below runs only for estimates
    // of 60 and up. For example, needed 70 with room 58 gives 58 * 100 / 70 = 82.
    const int estimate = needed > room ? room * 100 / needed : 0;
    if (estimate >= 60) {
        const auto width = [&font, &text](int stretch) {
            font.setStretch(stretch);
            return QFontMetrics(font).horizontalAdvance(text);
        };
        int fits = 0;        // the widest stretch known to fit
        int tooWide = 0;     // the narrowest stretch known to be too wide
        int next = estimate; // the stretch to measure next
        while (next != 0) {
            const int measured = width(next);
            // A fitting stretch is tried one higher only below a known too-wide stretch. A first
            // measure that fits therefore ends the search at once, since tooWide is still 0.
            if (measured <= room) {
                fits = next;
                next = next + 1 < tooWide ? next + 1 : 0;
            } else {
                tooWide = next;
                // After a miss, the next stretch is scaled by room / measured, kept between 60 and
                // one below the miss, and dropped if it is at or below a known fit. For example,
                // 82 measuring 59 gives 82 * 58 / 59 = 80. If 80 fits and 81 fits, the answer is
                // 81.
                next = next > 60 ? std::clamp(next * room / measured, 60, next - 1) : 0;
                if (next != 0 && next <= fits)
                    next = 0;
            }
        }
        font.setStretch(fits != 0 ? fits : 60);
    }
    button->setFont(font);
}

// The key as the window's commands read it. With the US keyboard setting, letters, digits
// and "/" are read by their place, so that shortcuts and the search work whatever layout is
// active.
int CommandKey(const QKeyEvent& event, bool usLayout)
{
    // A key with no US-layout place, such as F1 or an arrow, falls through to Qt's own key.
    if (usLayout) {
        const Qt::Key us = widgets::UsLayoutKey(event);
        if (us != Qt::Key_unknown)
            return us;
    }
    return event.key();
}

} // namespace

CommandBar::CommandBar(TMainForm& main) : m_main(main) {}

void CommandBar::CreateToolPanel(QWidget* central)
{
    ToolPanel = new QFrame(central);
    ToolPanel->setObjectName("ToolPanel");
    ToolPanel->setFrameShape(QFrame::Panel);
    ToolPanel->setFrameShadow(QFrame::Sunken);
    ToolPanel->setAutoFillBackground(true);
    QPalette pal = ToolPanel->palette();
    // The panel's background is green and its button text white.
    pal.setColor(QPalette::Window, QColor(0x00, 0x95, 0x00));
    pal.setColor(QPalette::ButtonText, Qt::white);
    // A raised button keeps a green face, so its white caption stays readable.
    pal.setColor(QPalette::Button, QColor(0x10, 0xb0, 0x10));
    ToolPanel->setPalette(pal);
    // A fixed height of 73 holds 69-pixel buttons placed 2 pixels from the top.
    ToolPanel->setGeometry(0, 0, m_main.width(), 73);
    // A small face, so that most captions fit the 64-pixel buttons.
    QFont small = ToolPanel->font();
    small.setPixelSize(11);
    ToolPanel->setFont(small);

    struct ButtonSpec
    {
        QToolButton** button;
        const char* name;
        int left;
        QIcon icon;
    };
    QStyle* st = m_main.style();
    // Buttons are 64 pixels apart, with a 6-pixel gap before Today and before Options. The two
    // separators at x 196 and 458 sit in those gaps.
    const ButtonSpec specs[] = {
        {&PlayerSpeedButton, "PlayerSpeedButton", 2,
         st->standardIcon(QStyle::SP_FileDialogContentsView)},
        {&TourSpeedButton, "TourSpeedButton", 66,
         st->standardIcon(QStyle::SP_FileDialogDetailedView)},
        {&HistorySpeedButton, "HistorySpeedButton", 130, st->standardIcon(QStyle::SP_ArrowRight)},
        {&TodaySpeedButton, "TodaySpeedButton", 200,
         st->standardIcon(QStyle::SP_FileDialogInfoView)},
        {&LiveSpeedButton, "LiveSpeedButton", 264, st->standardIcon(QStyle::SP_DialogSaveButton)},
        {&UpdateSpeedButton, "UpdateSpeedButton", 328, st->standardIcon(QStyle::SP_BrowserReload)},
        {&RatingsSpeedButton, "RatingsSpeedButton", 392,
         st->standardIcon(QStyle::SP_FileDialogListView)},
        {&OptionsSpeedButton, "OptionsSpeedButton", 462, platform::Resources::Icon("tb_options")},
        {&LinksSpeedButton, "LinksSpeedButton", 526, platform::Resources::Icon("tb_links")},
        {&HelpSpeedButton, "HelpSpeedButton", 590, st->standardIcon(QStyle::SP_DialogHelpButton)},
        {&AboutSpeedButton, "AboutSpeedButton", 654,
         st->standardIcon(QStyle::SP_MessageBoxInformation)},
        {&ExitSpeedButton, "ExitSpeedButton", 718, st->standardIcon(QStyle::SP_DialogCloseButton)},
    };
    for (const ButtonSpec& spec : specs) {
        auto* button = new QToolButton(ToolPanel);
        button->setObjectName(spec.name);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(spec.icon);
        button->setIconSize(QSize(32, 32));
        button->setGeometry(spec.left, 2, 64, 69);
        *spec.button = button;
    }
    for (int left : {196, 458}) {
        auto* line = new QFrame(ToolPanel);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(left, 4, 2, 65);
    }
}

void CommandBar::ConnectCommands()
{
    const std::pair<QToolButton*, void (CommandBar::*)()> commands[] = {
        {PlayerSpeedButton, &CommandBar::PlayerSpeedButtonClick},
        {TourSpeedButton, &CommandBar::TourSpeedButtonClick},
        {HistorySpeedButton, &CommandBar::HistorySpeedButtonClick},
        {TodaySpeedButton, &CommandBar::TodaySpeedButtonClick},
        {LiveSpeedButton, &CommandBar::LiveSpeedButtonClick},
        {UpdateSpeedButton, &CommandBar::UpdateSpeedButtonClick},
        {RatingsSpeedButton, &CommandBar::RatingsSpeedButtonClick},
        {OptionsSpeedButton, &CommandBar::OptionsSpeedButtonClick},
        {LinksSpeedButton, &CommandBar::LinksSpeedButtonClick},
        {HelpSpeedButton, &CommandBar::HelpSpeedButtonClick},
        {AboutSpeedButton, &CommandBar::AboutSpeedButtonClick},
        {ExitSpeedButton, &CommandBar::ExitSpeedButtonClick},
    };
    // Each button's clicked signal goes to its member handler on this bar.
    for (const auto& [button, handler] : commands)
        connect(button, &QToolButton::clicked, this, handler);
    // The window sees every key of its children first.
    qApp->installEventFilter(this);
}

void CommandBar::ApplyLanguage()
{
    QToolButton* const buttons[] = {PlayerSpeedButton,  TourSpeedButton,    HistorySpeedButton,
                                    TodaySpeedButton,   LiveSpeedButton,    UpdateSpeedButton,
                                    RatingsSpeedButton, OptionsSpeedButton, LinksSpeedButton,
                                    HelpSpeedButton,    AboutSpeedButton,   ExitSpeedButton};
    const core::LanguageTable& text = m_main.LanguageTable;
    // Twelve buttons take their captions from language entries 5 to 16 and their tooltips from 20
    // to 31, in the panel's order. FitCaption runs after setText because it measures the new
    // caption.
    for (int i = 0; i < 12; ++i) {
        buttons[i]->setText(text[5 + i]);
        buttons[i]->setToolTip(text[20 + i]);
        FitCaption(buttons[i]);
    }
}

void CommandBar::PlayerSpeedButtonClick()
{
    // The picker's size and the recent players: one save for the pick.
    platform::Settings::Batch settingsWrites;
    {
        // The busy scope ends with this block, before the view changes below. It also covers the
        // window the key filter ignores while BusyFlag is set.
        const services::Services::BusyScope busy(m_main);
        TPlayerForm form(m_main);
        dialogs::Exec(&form);
    }
    // An empty pick means nothing was chosen. The batched settings writes are still committed.
    if (m_main.PickedPlayerName.isEmpty()) {
        settingsWrites.Commit();
        return;
    }
    // The shown view goes into the history only when there is one.
    if (m_main.ViewMode != core::NoViewMode)
        m_main.PushViewHistory(false);
    m_main.FocusedPlayer = m_main.PickedPlayerName;
    core::AddRecentPlayer(m_main.RecentPlayers, m_main.PickedPlayerName);
    m_main.ApplyPendingFilter();
    // The games window's refresh scope stays open to the end, so ShowPlayerView runs inside it.
    const TGamesForm::RefreshScope refreshing(m_main.Windows.Games());
    m_main.SaveRecentPlayers();
    settingsWrites.Commit();
    m_main.ShowPlayerView(false);
}

void CommandBar::HistorySpeedButtonClick()
{
    platform::Settings::Batch settingsWrites;
    {
        const services::Services::BusyScope busy(m_main);
        THistoryForm form(m_main);
        dialogs::Exec(&form);
    }
    // A pair that PairPick does not accept changes nothing, apart from the batched settings being
    // committed.
    if (!core::PairPick::Accepts(m_main.PickedPair1, m_main.PickedPair2)) {
        settingsWrites.Commit();
        return;
    }
    if (m_main.ViewMode != core::NoViewMode)
        m_main.PushViewHistory(false);
    m_main.PairPlayer1 = m_main.PickedPair1;
    m_main.PairPlayer2 = m_main.PickedPair2;
    core::PairPick::AddToRecent(m_main.RecentPlayers, m_main.PickedPair1, m_main.PickedPair2);
    // A pair picked here has no tournament, so any tournament kept from the today window is
    // dropped.
    m_main.TodayTourName.clear();
    m_main.SaveRecentPlayers();
    settingsWrites.Commit();
    m_main.ShowHeadToHeadView();
}

void CommandBar::TourSpeedButtonClick()
{
    {
        const services::Services::BusyScope busy(m_main);
        TTourForm form(m_main, false);
        dialogs::Exec(&form);
    }
    // A picked id of 0 means no tournament was chosen.
    if (m_main.PickedTourId == 0)
        return;
    if (m_main.ViewMode != core::NoViewMode)
        m_main.PushViewHistory(false);
    m_main.CurrentTourId = m_main.PickedTourId;
    m_main.ShowTourView();
}

void CommandBar::OptionsSpeedButtonClick()
{
    int result = QDialog::Rejected;
    {
        const services::Services::BusyScope busy(m_main);
        TOptionsForm form(m_main);
        // The result is kept past the busy scope, so ApplyOptions runs after the form and its
        // scope are gone.
        result = dialogs::Exec(&form);
    }
    if (result == QDialog::Accepted)
        m_main.ApplyOptions();
}

void CommandBar::UpdateSpeedButtonClick()
{
    const services::Services::BusyScope busy(m_main);
    TUpdateForm form(m_main);
    dialogs::Exec(&form);
}

// The list itself switches the view to the player chosen in it.
void CommandBar::RatingsSpeedButtonClick()
{
    const services::Services::BusyScope busy(m_main);
    TRatingForm form(m_main);
    dialogs::Exec(&form);
}

// After the today window, the pair it chose opens in the head-to-head window with its
// tournament kept; otherwise the tournament is forgotten.
void CommandBar::TodaySpeedButtonClick()
{
    if (TodayWindow)
        OpenModal(m_main, TodayWindow);
    // Messages queued by the today window are handled before its outcome is read.
    widgets::ProcessPendingMessages();
    if (m_main.Docs)
        return;
    // The head-to-head view opens only for a chosen pair whose first name has no "/". Otherwise
    // the kept tournament name is cleared.
    if (m_main.TodayPairChosen && !m_main.PairPlayer1.contains(QChar('/')))
        m_main.Detail2ButtonClick();
    else
        m_main.TodayTourName.clear();
}

// The betting journal's turn has not come yet: its command does nothing so far.
void CommandBar::LiveSpeedButtonClick()
{
    if (BetsWindow)
        OpenModal(m_main, BetsWindow);
}

void CommandBar::LinksSpeedButtonClick()
{
    const services::Services::BusyScope busy(m_main);
    TLinksForm form(m_main);
    dialogs::Exec(&form);
}

void CommandBar::AboutSpeedButtonClick()
{
    const services::Services::BusyScope busy(m_main);
    TAboutBox box(m_main);
    dialogs::Exec(&box);
}

void CommandBar::HelpSpeedButtonClick()
{
    Help::ShowTopic(QStringLiteral("menu1") + m_main.LanguageLetter, &m_main);
}

void CommandBar::ExitSpeedButtonClick()
{
    // The tray setting decides whether Exit minimises the window or closes it.
    if (m_main.Tray.CloseMinimises())
        m_main.showMinimized();
    else
        m_main.close();
}

void CommandBar::GetPopupClick()
{
    // MailUpdateMode is true only while the update form runs, and it is reset whether the form
    // returns or throws.
    m_main.MailUpdateMode = true;
    try {
        UpdateSpeedButtonClick();
    } catch (...) {
        m_main.MailUpdateMode = false;
        throw;
    }
    m_main.MailUpdateMode = false;
}

void CommandBar::LocalPathClick()
{
    const QString folder = dialogs::ChooseFolder(&m_main, m_main.LanguageTable[79]);
    // An empty result keeps the folder that was set before.
    if (folder.isEmpty())
        return;
    m_main.LocalUpdate = folder;
    platform::Settings key;
    // The folder is saved at once, in its own settings write.
    key.Open(platform::Settings::Access::CreateAllowed);
    key.WriteString("LocalUpdate", m_main.LocalUpdate);
}

void CommandBar::AddToDatabaseExecute()
{
    // Without a chosen folder, the folder update is not offered at all.
    if (m_main.LocalUpdate.isEmpty())
        return;
    TAddToDBForm form(m_main);
    dialogs::Exec(&form);
}

QString CommandBar::CopyLineOfSelectedRow() const
{
    const widgets::StringGrid& grid = *m_main.GridPanel().Grid;
    const int row = grid.Row();
    // Copies the current row's first seven cells and passes them to MatchCopyLine.
    std::array<QString, 7> cells;
    for (int col = 0; col < 7; ++col)
        cells[col] = grid.Cells(col, row);
    return core::MatchCopyLine(cells);
}

bool CommandBar::RunIfAvailable(QToolButton* button, void (ContextPanel::*handler)())
{
    // A null, hidden or disabled button does nothing and returns false, so the caller can let the
    // key go elsewhere.
    if (button && button->isVisible() && button->isEnabled()) {
        (m_main.Context().*handler)();
        return true;
    }
    return false;
}

void CommandBar::SearchGrid()
{
    widgets::StringGrid& grid = *m_main.GridPanel().Grid;
    if (!grid.isVisible())
        return;
    const QString& needle = SearchBuffer;
    // Row 0 is skipped as the header. The first row whose column 0 or 1 contains the buffer,
    // ignoring case, is selected, and with no match the selection stays.
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (grid.Cells(0, row).contains(needle, Qt::CaseInsensitive) ||
            grid.Cells(1, row).contains(needle, Qt::CaseInsensitive)) {
            grid.SetRow(row);
            return;
        }
    }
}

bool CommandBar::FormKeyDown(QKeyEvent* event)
{
    const int key = CommandKey(*event, m_main.KbrdLayout);
    if (key == Qt::Key_F1) {
        Help::ShowTopic(QStringLiteral("work1") + m_main.LanguageLetter, &m_main);
        return true;
    }
    // Left and Right are taken only when the back or forward button can be used. Otherwise they
    // fall through and are not taken, and the grid gets them.
    if (key == Qt::Key_Left &&
        RunIfAvailable(m_main.Context().BackButton, &ContextPanel::BackButtonClick))
        return true;
    if (key == Qt::Key_Right &&
        RunIfAvailable(m_main.Context().ForwButton, &ContextPanel::ForwButtonClick))
        return true;

    if (event->modifiers() & Qt::ControlModifier) {
        // The digits and "/" of the shortcuts are those of the main keys, not of the pad.
        if (event->modifiers() & Qt::KeypadModifier)
            return false;
        // With Ctrl held, the answer is ControlKey's alone, and the keys below are never reached.
        return ControlKey(key);
    }

    widgets::StringGrid& grid = *m_main.GridPanel().Grid;
    if (key == Qt::Key_Escape || key == Qt::Key_Backspace) {
        SearchBuffer.clear();
        // Esc and Backspace empty the whole buffer and return to the first data row, when there is
        // one.
        if (grid.isVisible() && grid.RowCount() > 1)
            grid.SetRow(1);
        return true;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Letters are buffered in lower case, whatever Shift or Alt is held. Each one starts the
        // search again from the top, so typing "f" then "e" looks for "fe".
        SearchBuffer += QChar('a' + (key - Qt::Key_A));
        SearchGrid();
        return true;
    }
    return false;
}

// The shortcuts with Ctrl: the tool bar's commands, and the context buttons of the shown
// view when they are there to click.
bool CommandBar::ControlKey(int key)
{
    const widgets::StringGrid& grid = *m_main.GridPanel().Grid;
    switch (key) {
    case Qt::Key_C:
        // Ctrl+C is taken even when the grid is hidden or has no data rows, and in that case
        // nothing is copied.
        if (grid.RowCount() > 1 && grid.isVisible())
            QGuiApplication::clipboard()->setText(CopyLineOfSelectedRow());
        return true;
    case Qt::Key_P:
        PlayerSpeedButtonClick();
        return true;
    case Qt::Key_T:
        TourSpeedButtonClick();
        return true;
    case Qt::Key_H:
        HistorySpeedButtonClick();
        return true;
    case Qt::Key_Z:
        TodaySpeedButtonClick();
        return true;
    case Qt::Key_U:
        UpdateSpeedButtonClick();
        return true;
    case Qt::Key_O:
        OptionsSpeedButtonClick();
        return true;
    case Qt::Key_R:
        RatingsSpeedButtonClick();
        return true;
    case Qt::Key_L:
        LinksSpeedButtonClick();
        return true;
    case Qt::Key_I:
        AboutSpeedButtonClick();
        return true;
    case Qt::Key_X:
        ExitSpeedButtonClick();
        return true;
    case Qt::Key_Slash:
    // Both "/" and "?" open the betting journal, since the two share one key.
    case Qt::Key_Question:
        LiveSpeedButtonClick();
        return true;
    case Qt::Key_5:
        // Ctrl+5 calls the tournament detail handler directly, without RunIfAvailable's check.
        m_main.Context().TourDetButtonClick();
        return true;
    default:
        // Keys that are not tool bar commands go on to the context buttons.
        return ContextButtonKey(key);
    }
}

bool CommandBar::ContextButtonKey(int key)
{
    const ContextPanel& c = m_main.Context();
    switch (key) {
    case Qt::Key_B:
        // Every listed key is taken even when its button is not available, so Ctrl with that key
        // does nothing else.
        RunIfAvailable(c.BackButton, &ContextPanel::BackButtonClick);
        return true;
    case Qt::Key_F:
        RunIfAvailable(c.ForwButton, &ContextPanel::ForwButtonClick);
        return true;
    case Qt::Key_1:
        RunIfAvailable(c.Player1Button, &ContextPanel::Player1ButtonClick);
        return true;
    case Qt::Key_2:
        RunIfAvailable(c.Player2Button, &ContextPanel::Player2ButtonClick);
        return true;
    case Qt::Key_Q:
        RunIfAvailable(c.OtherButton, &ContextPanel::OtherButtonClick);
        return true;
    case Qt::Key_N:
        RunIfAvailable(c.NoteButton, &ContextPanel::NoteButtonClick);
        return true;
    case Qt::Key_E:
        RunIfAvailable(c.ExcelButton, &ContextPanel::ExcelButtonClick);
        return true;
    case Qt::Key_G:
        RunIfAvailable(c.DrawButton, &ContextPanel::DrawButtonClick);
        return true;
    case Qt::Key_8:
        RunIfAvailable(c.QButton, &ContextPanel::QButtonClick);
        return true;
    case Qt::Key_D:
        RunIfAvailable(c.DetailButton, &ContextPanel::DetailButtonClick);
        return true;
    case Qt::Key_M:
        RunIfAvailable(c.Detail2Button, &ContextPanel::Detail2ButtonClick);
        return true;
    case Qt::Key_V:
        RunIfAvailable(c.PrevButton, &ContextPanel::PrevButtonClick);
        return true;
    case Qt::Key_J:
        RunIfAvailable(c.TourButton, &ContextPanel::TourButtonClick);
        return true;
    case Qt::Key_Y:
        RunIfAvailable(c.HistoryButton, &ContextPanel::HistoryButtonClick);
        return true;
    case Qt::Key_K:
        RunIfAvailable(c.FiltersButton, &ContextPanel::FiltersButtonClick);
        return true;
    default:
        // Only here is a Ctrl key left untaken.
        return false;
    }
}

bool CommandBar::eventFilter(QObject* watched, QEvent* event)
{
    // Keys are read only for widgets in the main window, and none while BusyFlag is set, so a
    // modal form's own keys are not taken.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &m_main && !m_main.BusyFlag) {
        // Each key reaches the filter once per widget on its way up; take it at the first.
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // A key not accepted travels up the parents, passing the filter again at each. It is taken
        // only at the focus widget, at the main window itself, or anywhere when nothing has focus.
        if (watched == QApplication::focusWidget() || watched == &m_main ||
            !QApplication::focusWidget()) {
            if (FormKeyDown(keyEvent))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace shell
