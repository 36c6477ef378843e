/*
 * Runs the today window: a list of today's tournaments, the chosen tournament's details, and its
 * matches in a grid. Its buttons hand a player, a pair, a tournament, or a match's odds and live
 * score to the main window. Choosing a tournament runs ListBox1Click, which queries its matches
 * into Matches, fills the grid, picks the row to select and loads the detail panels. Choosing a
 * row runs MainGridClick, which enables the match buttons and, once the window is built, stores
 * the match and reloads the match windows. The choices travel through the main window's
 * TodayContext: each change reads State, edits a copy and writes it back whole with
 * SetTodayContext.
 */
#include "live/Today.h"

#include "core/TourDetails.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "platform/Resources.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/Decoration.h"
#include "widgets/DialogKeys.h"
#include "widgets/Dialogs.h"
#include "widgets/HintWindow.h"
#include "widgets/Labels.h"
#include "widgets/LetterKeyboard.h"
#include "widgets/PickerParts.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"
#include "widgets/WorkbookExport.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace Today = core::Today;
using widgets::ConnectGuarded;

namespace {

// The settings names under which the window's place is kept, and the size given with them.
const widgets::WindowPlace kPlace{"TodayX", "TodayY", {513, 498}};

const QColor kHeaderFill(0, 206, 209);
const QColor kToolColor(0, 149, 0);
const QColor kDateColor(222, 184, 135);
constexpr int kButtonSize = 38;

// Tool buttons start disabled; ListBox1Click and EnableMatchCommands turn them on once a
// tournament or a match is chosen. Slot 6 starts at 2 + 6 * 38 = 230, inside the 270-pixel tool
// frame.
QToolButton* ToolButton(QFrame* tool, const char* name, int slot, const QIcon& icon)
{
    auto* button = new QToolButton(tool);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(icon);
    button->setIconSize(QSize(28, 28));
    button->setGeometry(2 + slot * kButtonSize, 2, kButtonSize, kButtonSize);
    button->setEnabled(false);
    return button;
}

QFrame* SunkenFrame(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame->setGeometry(geometry);
    return frame;
}

} // namespace

// The constructor builds the controls, restores the place and fills the list, in that order.
// m_built stays false until the end, so the row chosen while the list fills enables the buttons
// but does not reload the match windows.
TTodayForm::TTodayForm(services::Services& owner, Windows windows)
    : KeyedDialog(
          owner.Window(),
          [this] { return QStringLiteral("work7") + m_main.State().LanguageLetter; },
          [this] { return m_showHint; }),
      m_main(owner), m_windows(std::move(windows))
{
    setObjectName("TodayForm");
    // Modal to the main window only: the odds, live-score and live-page windows beside it
    // belong to no window and take input while it is open.
    setWindowModality(Qt::WindowModal);
    const services::MainWindowState& state = m_main.State();
    m_dpiStep = state.DpiStep;
    setWindowIcon(platform::Resources::Icon("trayico"));
    // Both data sets share one connection, which uses the main window's connection string.
    // ADODataSet1 serves the tournament list and the matches, and ADODataSet2 serves the
    // tournament's details row.
    ADOConnection1.SetConnectionString(m_main.MainConnectionString());
    ADODataSet1.SetConnection(&ADOConnection1);
    ADODataSet2.SetConnection(&ADOConnection1);

    CreateControls();
    m_showHint = state.ShowHints;
    widgets::SetHintSwitch(this, m_showHint);
    m_main.SetProgramDirectory();

    const int d = m_dpiStep;
    // Qt holds the minimum in every resize, also while the settings' size is applied.
    setMinimumSize(550 + 130 * d, 575 + 130 * d);
    kPlace.Restore(this);
    MainGrid->SetDefaultRowHeight(20 + 4 * d);
    // A window not yet shown gets no resize event: the grid takes the kept size's height now,
    // so that the remembered row is scrolled into the view the user will see.
    FormResize();

    // TodayPairChosen starts false at every opening; only CompareButtonClick sets it.
    core::TodayContext context = state;
    context.TodayPairChosen = false;
    m_main.SetTodayContext(context);
    TodayPanel->setText(platform::FormatSettings::FormatDate(platform::Clock::Today()));

    FillTourList();
    MainGrid->SetCells(Today::ColMatch, 0, m_main.Text(64));
    MainGrid->SetCells(Today::ColRound, 0, m_main.Text(89));
    MainGrid->SetCells(Today::ColOdd1, 0, QStringLiteral("1"));
    MainGrid->SetCells(Today::ColOddX, 0, QStringLiteral("X"));
    MainGrid->SetCells(Today::ColOdd2, 0, QStringLiteral("2"));
    // Runs again once the grid holds the chosen tournament's rows and its header, so that the
    // round column is measured against them.
    FormResize();

    ConnectHandlers();
    dialogs::CenterOnScreen(this);
    SearchEdit->setFocus();
    m_built = true;
}

TTodayForm::~TTodayForm() = default;

// Places every control at its designed position; FormResize later fits the list, the grid and the
// search panel to the window's size.
void TTodayForm::CreateControls()
{
    Label1 = widgets::PlacedLabel(this, "Label1", QPoint(8, 6));
    TodayPanel = widgets::ValuePanel(this, "TodayPanel", QRect(8, 22, 145, 42),
                                     palette().color(QPalette::Window));
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(23);
    big.setBold(true);
    TodayPanel->setFont(big);
    widgets::SetTextColor(TodayPanel, QColor(128, 0, 0));
    TodayPanel->clear();
    CreateTool();

    Label2 = widgets::PlacedLabel(this, "Label2", QPoint(8, 70));
    ListBox1 = new QListWidget(this);
    widgets::CutLongItems(ListBox1);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(8, 86, 449, 84);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    QFont listFont = ListBox1->font();
    listFont.setPixelSize(16);
    ListBox1->setFont(listFont);
    QPalette listPalette = ListBox1->palette();
    listPalette.setColor(QPalette::Text, Qt::blue);
    ListBox1->setPalette(listPalette);

    CreatePanels();

    Label3 = widgets::PlacedLabel(this, "Label3", QPoint(8, 224));
    const auto flat = [this](const char* name, int left, const QString& glyph, const QColor& face) {
        return widgets::FlatButton(this, name, QRect(left, 218, 23, 22),
                                   widgets::GlyphIcon(glyph, face));
    };
    OddsButton = flat("OddsButton", 199, QStringLiteral("%"), QColor(255, 230, 140));
    ScoringButton = flat("ScoringButton", 223, QStringLiteral("L"), QColor(150, 200, 255));
    LiveButton = flat("LiveButton", 247, QStringLiteral("W"), QColor(200, 230, 200));

    MainGrid = new widgets::StringGrid(this);
    MainGrid->setObjectName("MainGrid");
    MainGrid->SetColCount(Today::ColumnCount);
    MainGrid->SetFixedRows(1);
    MainGrid->SetRowCount(Today::MinRowCount);
    MainGrid->SetRowSelect(true);
    MainGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MainGrid->setGeometry(8, 240, 449, 247);
    MainGrid->OnCellLook = [this](int col, int row, bool selected) {
        return MainGridCellLook(col, row, selected);
    };
    // Every cell may be selected. Moving to another row runs MainGridClick guarded, while a click
    // on the current row does nothing more.
    MainGrid->OnSelectCell = [this](int, int row, bool& canSelect) {
        canSelect = true;
        if (row != MainGrid->Row())
            dialogs::Guarded([&] { MainGridClick(row); });
    };

    CreateSearch();
}

// Seven tool buttons sit in slots 0 to 6 on a green sunken frame, and all of them start disabled.
void TTodayForm::CreateTool()
{
    Tool = SunkenFrame(this, "Tool", QRect(264, 22, 270, 42));
    Tool->setAutoFillBackground(true);
    QPalette green = Tool->palette();
    green.setColor(QPalette::Window, kToolColor);
    Tool->setPalette(green);
    QStyle* look = style();
    const auto glyph = [](const char* text, const QColor& face) {
        return widgets::GlyphIcon(QString::fromLatin1(text), face);
    };
    Player1Button = ToolButton(Tool, "Player1Button", 0, glyph("1", QColor(255, 230, 140)));
    Player2Button = ToolButton(Tool, "Player2Button", 1, glyph("2", QColor(255, 230, 140)));
    TourButton = ToolButton(Tool, "TourButton", 2, glyph("T", QColor(150, 200, 255)));
    TourDetButton = ToolButton(Tool, "TourDetButton", 3,
                               widgets::KeptStandardIcon(look, QStyle::SP_FileDialogDetailedView));
    CompareButton = ToolButton(Tool, "CompareButton", 4, glyph("1:1", QColor(255, 170, 170)));
    DrawButton = ToolButton(Tool, "DrawButton", 5, glyph("D", QColor(200, 230, 200)));
    ExcelButton = ToolButton(Tool, "ExcelButton", 6,
                             widgets::KeptStandardIcon(look, QStyle::SP_DialogSaveButton));
}

void TTodayForm::CreatePanels()
{
    Label4 = widgets::PlacedLabel(this, "Label4", QPoint(8, 174));
    Label8 = widgets::PlacedLabel(this, "Label8", QPoint(192, 174));
    Label6 = widgets::PlacedLabel(this, "Label6", QPoint(284, 174));
    RangPanel = widgets::ValuePanel(this, "RangPanel", QRect(8, 190, 177, 25),
                                    palette().color(QPalette::Window));
    CountryPanel = SunkenFrame(this, "CountryPanel", QRect(192, 190, 85, 25));
    QFont bold = CountryPanel->font();
    bold.setBold(true);
    CountryPanel->setFont(bold);
    Flag1Image = new QLabel(CountryPanel);
    Flag1Image->setObjectName("Flag1Image");
    Flag1Image->move(8, 4);
    Label11 = widgets::PlacedLabel(CountryPanel, "Label11", QPoint(40, 6));
    DatePanel = widgets::ValuePanel(this, "DatePanel", QRect(284, 190, 248, 25), kDateColor);
    // The detail panels stay empty until a tournament's details row is read.
    ClearPanels();
}

void TTodayForm::CreateSearch()
{
    const int d = m_dpiStep;
    SearchPanel = new QFrame(this);
    SearchPanel->setObjectName("SearchPanel");
    SearchPanel->setFrameStyle(QFrame::NoFrame);
    SearchPanel->setGeometry(8, 490, 449, 47);
    SearchImage = new QLabel(SearchPanel);
    SearchImage->setObjectName("SearchImage");
    SearchImage->setGeometry(0, 5, 34, 34);
    SearchImage->setPixmap(widgets::EmblemOnCloth(SearchImage->size()));
    Label10 = widgets::PlacedLabel(SearchPanel, "Label10", QPoint(40, 2));
    widgets::SetTextColor(Label10, QColor(0, 0, 128));
    SearchEdit = new QLineEdit(SearchPanel);
    SearchEdit->setObjectName("SearchEdit");
    SearchEdit->setGeometry(40, 17, 113, 21);
    using widgets::SearchEdit;
    SpeedButton3 =
        widgets::SearchEditButton(SearchPanel, "SpeedButton3", SearchEdit::Clear, QPoint(157, 16));
    SpeedButton4 = widgets::SearchEditButton(SearchPanel, "SpeedButton4", SearchEdit::DeleteLast,
                                             QPoint(180, 16));
    SpeedButton5 =
        widgets::SearchEditButton(SearchPanel, "SpeedButton5", SearchEdit::Paste, QPoint(203, 16));
    // The letter keyboard moves right and down with the DPI step: at step 1 it sits at 287, 4.
    LetterButtons = new widgets::LetterKeyboard(SearchPanel, QPoint(232 + 55 * d, 4 * d), 14, d);
    LetterButtons->setObjectName("LetterButtons");
}

// Double-clicking a tournament opens its draw, and double-clicking a grid row compares its
// players. Each handler runs through ConnectGuarded or dialogs::Guarded.
void TTodayForm::ConnectHandlers()
{
    connect(ListBox1, &QListWidget::currentRowChanged, this,
            [this] { dialogs::Guarded([this] { ListBox1Click(); }); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            [this] { dialogs::Guarded([this] { DrawButtonClick(); }); });
    ConnectGuarded(MainGrid, &widgets::StringGrid::DblClick, this, &TTodayForm::CompareButtonClick);
    ConnectGuarded(SearchEdit, &QLineEdit::textChanged, this, &TTodayForm::SearchEditChange);
    ConnectGuarded(SpeedButton3, &QToolButton::clicked, this, &TTodayForm::SpeedButton3Click);
    ConnectGuarded(SpeedButton4, &QToolButton::clicked, this, &TTodayForm::SpeedButton4Click);
    ConnectGuarded(SpeedButton5, &QToolButton::clicked, this, &TTodayForm::SpeedButton5Click);
    ConnectGuarded(LetterButtons, &widgets::LetterKeyboard::LetterButtonClick, this,
                   &TTodayForm::LetterButtonClick);
    const std::pair<QToolButton*, void (TTodayForm::*)()> commands[] = {
        {Player1Button, &TTodayForm::Player1ButtonClick},
        {Player2Button, &TTodayForm::Player2ButtonClick},
        {TourButton, &TTodayForm::TourButtonClick},
        {TourDetButton, &TTodayForm::TourDetButtonClick},
        {CompareButton, &TTodayForm::CompareButtonClick},
        {DrawButton, &TTodayForm::DrawButtonClick},
        {ExcelButton, &TTodayForm::ExcelButtonClick},
        {OddsButton, &TTodayForm::OddsButtonClick},
        {ScoringButton, &TTodayForm::ScoringButtonClick},
        {LiveButton, &TTodayForm::LiveButtonClick},
    };
    for (const auto& [button, handler] : commands)
        ConnectGuarded(button, &QToolButton::clicked, this, handler);
}

// Every tournament of table today; the remembered one opens, else the first.
void TTodayForm::FillTourList()
{
    db::OpenQuery(ADODataSet1, Today::TourList());
    const db::Field tour = ADODataSet1.FieldByName("tour");
    const db::Field name = ADODataSet1.FieldByName("name_t");
    QStringList names;
    // TourIds keeps the ids in the list's order, so a list index maps straight to its tournament
    // id.
    for (ADODataSet1.First(); !ADODataSet1.Eof(); ADODataSet1.Next()) {
        TourIds << tour.AsInteger();
        names << name.AsString();
    }
    ListBox1->addItems(names);
    // OpeningIndex picks the entry from the remembered tour id. Below 0, no entry opens, and
    // EnableMatchCommands(1) runs while Matches is still empty, which leaves the match buttons
    // disabled.
    const int index = Today::OpeningIndex(TourIds, m_main.State().TodayTourId);
    if (index < 0) {
        EnableMatchCommands(1);
        return;
    }
    // Selecting the entry shows its tournament.
    const QSignalBlocker quiet(ListBox1);
    ListBox1->setCurrentRow(index);
    ListBox1Click();
}

int TTodayForm::SelectedTourId() const
{
    const int index = ListBox1->currentRow();
    // Gives 0 when no entry is current or the index lies outside TourIds.
    return index >= 0 && index < TourIds.size() ? TourIds[index] : 0;
}

void TTodayForm::ListBox1Click()
{
    // The tournament buttons follow whether any tournament exists, not whether one is chosen. With
    // no current row, the grid and the panels keep what they showed.
    for (QToolButton* button : {DrawButton, TourButton, TourDetButton, ExcelButton})
        button->setEnabled(!TourIds.isEmpty());
    const int tourId = SelectedTourId();
    if (ListBox1->currentRow() < 0)
        return;
    db::OpenQuery(ADODataSet1, Today::MatchQuery(tourId));
    Matches.clear();
    for (ADODataSet1.First(); !ADODataSet1.Eof(); ADODataSet1.Next())
        Matches << Today::ReadRow(ADODataSet1);
    FillGrid();

    core::TodayContext context = m_main.State();
    // ShowTour stores the tournament in the context and gives the grid row to select for this many
    // matches.
    const int row = Today::ShowTour(context, tourId, int(Matches.size()));
    m_main.SetTodayContext(context);
    MainGrid->SetTopRow(1);
    // OnSelectCell only runs MainGridClick for a row other than the current one. When the row to
    // select is already current, MainGridClick is called directly, so the buttons and the today
    // match still follow the new tournament.
    if (MainGrid->Row() != row)
        MainGrid->SetRow(row);
    else
        MainGridClick(row);
    ShowTourRow(tourId);
    FormResize();
}

// Every data row is cleared before the count changes, so a larger tournament's rows leave no text
// behind. The count comes from GridRowCount rather than from the number of matches alone.
void TTodayForm::FillGrid()
{
    // The cells are formatted with the locale's decimal separator.
    const QChar separator = platform::FormatSettings::DecimalSeparator();
    MainGrid->BeginUpdate();
    for (int row = 1; row < MainGrid->RowCount(); ++row)
        for (int col = 0; col < Today::ColumnCount; ++col)
            MainGrid->SetCells(col, row, QString());
    MainGrid->SetRowCount(Today::GridRowCount(int(Matches.size())));
    for (int k = 0; k < Matches.size(); ++k) {
        const auto cells = Today::RowCells(Matches[k], separator);
        for (int col = 0; col < Today::ColumnCount; ++col)
            MainGrid->SetCells(col, k + 1, cells[std::size_t(col)]);
    }
    MainGrid->EndUpdate();
    MainGrid->viewport()->update();
}

// When the tournament has no details row, the panels are cleared. Otherwise its name goes into the
// context as TodayTourName, and its rank, its country with flag and its dates fill the panels.
void TTodayForm::ShowTourRow(int tourId)
{
    db::OpenQuery(ADODataSet2, core::TourDetails::TourRow(tourId));
    if (ADODataSet2.Eof()) {
        ClearPanels();
        return;
    }
    core::TodayContext context = m_main.State();
    context.TodayTourName = ADODataSet2.FieldByName("name_t").AsString();
    m_main.SetTodayContext(context);
    const int category = ADODataSet2.FieldByName("rank_t").AsInteger();
    widgets::SetPanelColor(RangPanel, m_main.TourRankColor(category));
    RangPanel->setText(services::Services::TourRankName(category));
    const QString country = ADODataSet2.FieldByName("country_t").AsString();
    m_main.LoadFlagImage(Flag1Image, country);
    Flag1Image->adjustSize();
    widgets::SetText(Label11, country);
    // The dates show as begin - end.
    widgets::SetShownText(DatePanel, ADODataSet2.FieldByName("bdate_t").AsString() +
                                         QStringLiteral(" - ") +
                                         ADODataSet2.FieldByName("edate_t").AsString());
}

void TTodayForm::ClearPanels()
{
    RangPanel->clear();
    widgets::SetPanelColor(RangPanel, palette().color(QPalette::Window));
    Flag1Image->clear();
    Label11->clear();
    DatePanel->clear();
}

// Grid row r holds Matches[r - 1]. The header row, empty rows past the last match, or no selection
// give nothing.
std::optional<Today::TodayRow> TTodayForm::SeekSelectedMatch() const
{
    const int row = MainGrid->Row();
    if (row < 1 || row > Matches.size())
        return std::nullopt;
    return Matches[row - 1];
}

void TTodayForm::EnableMatchCommands(int row)
{
    // Uses the same row rule as SeekSelectedMatch: row 3 of a tournament with 2 matches disables
    // the player, compare, odds and live-score buttons.
    const bool match = row >= 1 && row <= Matches.size();
    for (QToolButton* button :
         {Player1Button, Player2Button, CompareButton, OddsButton, ScoringButton})
        button->setEnabled(match);
}

// Stores the row's match, with the current list entry's text, as the context's TodayMatch, which
// MatchFileForm reads when a load comes from today. Gives false for a row without a match and
// leaves the context as it was.
bool TTodayForm::LeaveSelectedMatch(int row)
{
    if (row < 1 || row > Matches.size())
        return false;
    core::TodayContext context = m_main.State();
    context.TodayMatch = Today::HeaderOf(
        Matches[row - 1], ListBox1->currentItem() ? ListBox1->currentItem()->text() : QString());
    m_main.SetTodayContext(context);
    return true;
}

void TTodayForm::MainGridClick(int row)
{
    EnableMatchCommands(row);
    // Before the window is built only the buttons follow the row, so the match windows are not
    // reloaded while the constructor fills the list.
    if (m_built && LeaveSelectedMatch(row))
        m_main.ReloadTodayMatchWindows();
}

// Keeps the list row, the tournament id and the grid row in the context for the next opening.
void TTodayForm::RememberSelection()
{
    core::TodayContext context = m_main.State();
    Today::Remember(context, ListBox1->currentRow(), SelectedTourId(), MainGrid->Row());
    m_main.SetTodayContext(context);
}

// `name` picks which player field of the selected match to use, and an empty name does nothing. A
// main window that is showing a view first pushes it onto its history, before the player view
// replaces it.
void TTodayForm::HandPlayer(const QString Today::TodayRow::*name)
{
    const std::optional<Today::TodayRow> match = SeekSelectedMatch();
    if (!match || ((*match).*name).isEmpty())
        return;
    if (m_main.State().ViewMode != core::NoViewMode)
        m_main.PushViewHistory(false);
    m_main.SetFocusedPlayer((*match).*name);
    m_main.ShowPlayerView(true);
    RememberSelection();
    accept();
}

void TTodayForm::Player1ButtonClick()
{
    HandPlayer(&Today::TodayRow::Player1Name);
}

void TTodayForm::Player2ButtonClick()
{
    HandPlayer(&Today::TodayRow::Player2Name);
}

void TTodayForm::CompareButtonClick()
{
    const std::optional<Today::TodayRow> match = SeekSelectedMatch();
    // Both names are needed. The round name goes into the context before the head-to-head view is
    // shown, and the context is read afresh afterwards, so TodayPairChosen is set on the state the
    // view left.
    if (!match || match->Player1Name.isEmpty() || match->Player2Name.isEmpty())
        return;
    if (m_main.State().ViewMode != core::NoViewMode)
        m_main.PushViewHistory(false);
    m_main.SetHeadToHeadPair(match->Player1Name, match->Player2Name);
    core::TodayContext context = m_main.State();
    context.TodayRoundName = match->RoundName;
    m_main.SetTodayContext(context);
    m_main.ShowHeadToHeadView();
    context = m_main.State();
    context.TodayPairChosen = true;
    m_main.SetTodayContext(context);
    RememberSelection();
    accept();
}

void TTodayForm::TourButtonClick()
{
    const int tourId = SelectedTourId();
    // Ids below 1 mean no tournament, since SelectedTourId gives 0 without a selection. Unlike the
    // player and compare commands, this one does not remember the selection before accept.
    if (tourId < 1)
        return;
    if (m_main.State().ViewMode != core::NoViewMode)
        m_main.PushViewHistory(false);
    m_main.SetCurrentTour(tourId);
    m_main.ShowTourView();
    accept();
}

void TTodayForm::TourDetButtonClick()
{
    const int tourId = SelectedTourId();
    // The detail window comes from the factory in m_windows, if one was given, and is freed when
    // the handler returns.
    if (ListBox1->currentRow() < 0 || !m_windows.TourDetail)
        return;
    std::unique_ptr<QDialog> window = m_windows.TourDetail(tourId);
    dialogs::Exec(window.get());
}

void TTodayForm::DrawButtonClick()
{
    const int tourId = SelectedTourId();
    // Same pattern with the draw window's factory; Enter or a double click in the list also lands
    // here.
    if (ListBox1->currentRow() < 0 || !m_windows.Draw)
        return;
    std::unique_ptr<QDialog> window = m_windows.Draw(tourId);
    dialogs::Exec(window.get());
}

// The tournament's matches as the query gave them, also those the grid shows only after
// scrolling.
void TTodayForm::ExcelButtonClick()
{
    if (ListBox1->currentRow() < 0)
        return;
    const std::optional<platform::Workbook> book =
        Today::ExportBook(ListBox1->currentItem()->text(), Matches);
    // ExportBook may give nothing, and then no workbook is saved or opened.
    if (book)
        widgets::SaveAndOpenWorkbook(this, *book, m_main.State().LanguageTable);
}

void TTodayForm::OddsButtonClick()
{
    // The odds window then loads from the today match just stored; a row without a match shows
    // nothing.
    if (LeaveSelectedMatch(MainGrid->Row()))
        m_main.ShowTodayMatchOdds();
}

void TTodayForm::ScoringButtonClick()
{
    if (LeaveSelectedMatch(MainGrid->Row()))
        m_main.ShowTodayMatchScoring();
}

void TTodayForm::LiveButtonClick()
{
    // The live page needs no selected match.
    m_main.ShowLivePage();
}

void TTodayForm::SearchEditChange()
{
    // Collects the match column of every data row from row 1 down, and lets SearchRow choose the
    // row from the typed text and the current row.
    QStringList texts;
    for (int row = 1; row < MainGrid->RowCount(); ++row)
        texts << MainGrid->Cells(Today::ColMatch, row);
    const int row = Today::SearchRow(texts, SearchEdit->text(), MainGrid->Row());
    if (row != MainGrid->Row())
        MainGrid->SetRow(row);
}

void TTodayForm::SpeedButton3Click()
{
    // Clearing the search also moves the selection back to the first row.
    SearchEdit->clear();
    if (MainGrid->Row() != 1)
        MainGrid->SetRow(1);
}

void TTodayForm::SpeedButton4Click()
{
    QString text = SearchEdit->text();
    // Removes the last character; on an empty text, chop changes nothing.
    text.chop(1);
    SearchEdit->setText(text);
}

void TTodayForm::SpeedButton5Click()
{
    // Paste replaces the search text rather than adding to it.
    SearchEdit->clear();
    SearchEdit->paste();
}

void TTodayForm::LetterButtonClick(int tag)
{
    // Appends the letter of the pressed button; textChanged then runs the search.
    SearchEdit->setText(SearchEdit->text() + widgets::LetterKeyboard::Character(tag));
}

widgets::GridCellLook TTodayForm::MainGridCellLook(int col, int row, bool selected) const
{
    const services::MainWindowState& state = m_main.State();
    widgets::GridCellLook look;
    look.Text = MainGrid->Cells(col, row);
    // A cell whose text equals a round name from the settings takes that round's colour, and the
    // last matching name wins. The header is turquoise and every other cell white.
    look.Fill = row == 0 ? kHeaderFill : QColor(Qt::white);
    if (!look.Text.isEmpty()) {
        for (std::size_t r = 0; r < state.RoundNames.size(); ++r)
            if (look.Text == state.RoundNames[r])
                look.Fill = widgets::ColorFromSetting(state.RoundColors[r]);
    }
    const QColor cursor = widgets::ColorFromSetting(state.CursorCol);
    if (selected && state.ContrCursor) {
        look.Fill = cursor;
        look.TextColor = Qt::white;
    }
    // Text is drawn 2 pixels in and 3 pixels down from the cell's corner.
    look.TextAt = QPoint(2, 3);
    if (selected)
        look.Outline = cursor;
    return look;
}

// Keys that the base dialog takes come first. Enter in the tournament list opens the draw, Ctrl+C
// copies the selected row's match text, and Ctrl with 1, 2, M, G, 5 or J clicks the matching
// button when it is visible and enabled. Each of these keys counts as handled even when its button
// can't act.
bool TTodayForm::FormKeyDown(QKeyEvent* event)
{
    if (KeyedDialog::FormKeyDown(event))
        return true;
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ListBox1->hasFocus()) {
        if (DrawButton->isVisible() && DrawButton->isEnabled())
            DrawButtonClick();
        return true;
    }
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    if (key == Qt::Key_C) {
        const QString text = MainGrid->Cells(Today::ColMatch, MainGrid->Row());
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
        return true;
    }
    // Ctrl with a keypad key is left to others, so only keys off the keypad reach the shortcuts
    // below.
    if (event->modifiers() & Qt::KeypadModifier)
        return false;
    const std::pair<int, QToolButton*> shortcuts[] = {
        {Qt::Key_1, Player1Button}, {Qt::Key_2, Player2Button}, {Qt::Key_M, CompareButton},
        {Qt::Key_G, DrawButton},    {Qt::Key_5, TourDetButton}, {Qt::Key_J, TourButton},
    };
    for (const auto& [shortcut, button] : shortcuts) {
        if (key == shortcut) {
            if (button->isVisible() && button->isEnabled())
                button->click();
            return true;
        }
    }
    return false;
}

bool TTodayForm::eventFilter(QObject* watched, QEvent* event)
{
    // The list does no search of its own by typed letters.
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Printable keys without Ctrl are swallowed before the list sees them; keys with no text,
        // such as arrows, and Ctrl keys still reach it.
        if (!key->text().isEmpty() && key->text()[0].isPrint() &&
            !(key->modifiers() & Qt::ControlModifier))
            return true;
    }
    return KeyedDialog::eventFilter(watched, event);
}

// Sets the title, the label captions and every listed control's tooltip from the language entries.
void TTodayForm::FormShow()
{
    setWindowTitle(m_main.Text(260));
    const std::pair<QLabel*, int> captions[] = {{Label1, 261}, {Label2, 262}, {Label4, 263},
                                                {Label8, 63},  {Label6, 69},  {Label10, 174}};
    for (const auto& [label, entry] : captions)
        widgets::SetText(label, m_main.Text(entry));
    widgets::SetText(Label3, m_main.Text(260) + QLatin1Char(':'));
    const std::pair<QWidget*, int> hints[] = {
        {Player1Button, 40}, {Player2Button, 41}, {TourButton, 36},  {TourDetButton, 50},
        {CompareButton, 46}, {DrawButton, 38},    {ExcelButton, 51}, {SpeedButton3, 176},
        {SpeedButton4, 177}, {SpeedButton5, 178}, {OddsButton, 630}, {ScoringButton, 631},
        {LiveButton, 632},
    };
    for (const auto& [control, entry] : hints)
        control->setToolTip(m_main.Text(entry));
}

// At DPI step 0 in a 550 by 575 window, the list and the grid are 526 wide and the grid 255 high.
// The three odds columns get 30 each, the round column 64, and the match column 346, or 363 with
// no scroll bar.
void TTodayForm::FormResize()
{
    const int d = m_dpiStep;
    const int w = width();
    const int h = height();
    ListBox1->resize(w - 24 - 6 * d, ListBox1->height());
    MainGrid->resize(ListBox1->width(), h - 320 - 82 * d);
    MainGrid->SetColWidths(Today::ColOdd1, 30 + 5 * d);
    MainGrid->SetColWidths(Today::ColOddX, 30 + 5 * d);
    MainGrid->SetColWidths(Today::ColOdd2, 30 + 5 * d);
    // A round name wider than the designed column ("Quarter-final" in a wider font) takes
    // its room from the match column rather than being cut.
    const int designedRound = 64 + 15 * d;
    int roundWidth = designedRound;
    const QFontMetrics metrics = MainGrid->fontMetrics();
    for (int row = 1; row < MainGrid->RowCount(); ++row)
        roundWidth = std::max(roundWidth, metrics.horizontalAdvance(widgets::Shown(
                                              MainGrid, MainGrid->Cells(Today::ColRound, row))) +
                                              6);
    MainGrid->SetColWidths(Today::ColRound, roundWidth);
    const double rowsShown = double(MainGrid->height()) / MainGrid->DefaultRowHeight();
    // A scroll bar is counted on unless the rows plus one fit the grid. Ten rows in a 255-pixel
    // grid of 20-pixel rows, 12.75 shown, leave it out, and its 17 pixels go to the match column.
    const bool noScrollBar = MainGrid->RowCount() + 1 < rowsShown;
    MainGrid->SetColWidths(Today::ColMatch, w - 204 - 40 * d + (noScrollBar ? 17 : 0) -
                                                (roundWidth - designedRound));
    // The search panel follows the window's foot: at step 0 and 575 high, it sits at 496.
    SearchPanel->setGeometry(SearchPanel->x(), h - 79 - 18 * d, w, SearchPanel->height());
}

// The place is kept whenever the dialog closes, by accept or otherwise, before the base class
// closes it.
void TTodayForm::done(int result)
{
    dialogs::Guarded([this] { FormClose(); });
    QDialog::done(result);
}

void TTodayForm::FormClose()
{
    // Writes the place under the same names that Restore reads in the constructor.
    kPlace.Keep(this);
}
