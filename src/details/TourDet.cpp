/*
 * Builds and fills the modal window of one tournament: a header with its name and flag, a facts
 * page with the photo and a grid of the finals of its editions, and two pages built on first use,
 * the notes of each edition and a player record. The constructor runs ShowFacts first, because it
 * reads the tournament's row into the labels and builds EditionIds, the chain that ShowFinals and
 * the notes page read; EditionIndex picks the slot whose note shows. Both datasets run on the main
 * connection, and each query replaces the rows its dataset held. Cell colours come from the grids'
 * OnCellLook callbacks through CellLookOf, and done puts the saved focused player back.
 */
#include "details/TourDet.h"

#include "core/ShownText.h"
#include "core/ViewState.h"
#include "notes/NotesTab.h"
#include "platform/ProgramDir.h"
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
#include "widgets/PhotoFile.h"
#include "widgets/PickerParts.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace TourDetails = core::TourDetails;
using widgets::ConnectGuarded;
using widgets::PlacedLabel;
using widgets::SetText;
using widgets::SetTextColor;

namespace {

// Body rows of the finals grid alternate: odd rows (1, 3, ...) take the first fill, even rows the
// second; row 0 takes kHeaderFill.
const QColor kOddRowFill(255, 247, 228);
const QColor kEvenRowFill(255, 235, 188);
// Background of Panel1, behind the white name of the shown edition on the notes page.
const QColor kTeal(0, 128, 128);

// Row height at DpiStep 0; RowHeight adds 4 pixels a step, so step 2 gives 18 + 8 = 26.
constexpr int kFinalsRowHeight = 18;
// The room a cell's text needs beside it: 2 pixels before it, and the grid line.
constexpr int kCellPadding = 6;
// The photo grows only so far: the facts stand right of it and the finals below.
const QSize kMostPhoto(212, 128);

// Texts from the database show as they are: never as markup, "&" as itself.
QLabel* ValueLabel(QWidget* parent, const char* name, QPoint at)
{
    QLabel* label = widgets::MakeLabel(parent, name, QString(), at);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // A pixel size keeps the value texts the same number of pixels high whatever the screen's DPI.
    font.setPixelSize(12);
    label->setFont(font);
    return label;
}

} // namespace

// KeyedDialog calls both lambdas only when it needs them, so the key always carries the current
// language letter and the hint switch follows m_showHint as it is set below.
TTourDetForm::TTourDetForm(int tourId, services::Services& owner)
    : KeyedDialog(
          owner.Window(),
          [this] { return QStringLiteral("work9") + m_main.State().LanguageLetter; },
          [this] { return m_showHint; }),
      ADOConnection1(owner.MainConnection()), ADODataSet1(&ADOConnection1),
      ADODataSet2(&ADOConnection1), m_main(owner)
{
    setObjectName("TourDetForm");
    setWindowIcon(platform::Resources::Icon("trayico"));
    // Every control is placed at fixed pixel positions, so the window cannot be resized.
    setFixedSize(635, 496);
    // Kept so that FormClose can put back the focused player, which the record page may change.
    SavedFocusedPlayer = m_main.State().FocusedPlayer;
    m_dpiStep = m_main.State().DpiStep;

    // CreateFactsTab makes TabSheet1, and addTab below needs it; TabSheet2 and TabSheet4 stay
    // empty pages until EnsureNotesPage or EnsureRecordPage fills them.
    CreateHeader();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(8, 56, 618, 433);
    CreateFactsTab();
    // The notes and the record are built when their page first shows.
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName("TabSheet4");
    // The tabs take their texts as they are added: every later change lays the bar out anew.
    PageControl1->addTab(TabSheet1, m_main.Text(383));
    PageControl1->addTab(TabSheet2, m_main.Text(384));
    PageControl1->addTab(TabSheet4, m_main.Text(385));

    // The finals grid exists only after CreateFactsTab, and needs its row height before any rows
    // are filled.
    SinglesWinnerGrid->SetDefaultRowHeight(RowHeight());
    m_showHint = m_main.State().ShowHints;
    widgets::SetHintSwitch(this, m_showHint);
    // The header captions are consecutive language entries, column col taking entry 390 + col.
    for (int col = 0; col < TourDetails::FinalsColumns; ++col)
        SinglesWinnerGrid->SetCells(col, 0, m_main.Text(390 + col));

    // ShowFacts and ShowPhoto read TourId, so it is set before either runs.
    TourId = tourId;
    PageControl1->setCurrentWidget(TabSheet1);

    // ShowFacts fills EditionIds, which ShowFinals reads, so this order is needed.
    ShowFacts();
    ShowPhoto();
    ShowFinals();
    // Slot 0 of the chain is the tournament itself, so the notes start on it.
    EditionIndex = 0;

    // Connected last, so no page is built while the window is being constructed.
    ConnectGuarded(PageControl1, &QTabWidget::currentChanged, this,
                   &TTourDetForm::PageControl1Change);
    dialogs::CenterOnScreen(this);
    // Only a window that was built completely: a failed one runs no destructor.
}

// Both grids take the finals grid's row height.
int TTourDetForm::RowHeight() const
{
    // Row height grows with the DPI step: step 0 gives 18, step 1 gives 22.
    return kFinalsRowHeight + 4 * m_dpiStep;
}

TTourDetForm::~TTourDetForm() = default;

void TTourDetForm::CreateHeader()
{
    NamePanel = new QFrame(this);
    NamePanel->setObjectName("NamePanel");
    NamePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    NamePanel->setGeometry(5, 8, 620, 41);
    // Only placed here; it gets its size from adjustSize once ShowFacts loads a flag.
    FlagImage = widgets::MakeLabel(NamePanel, "FlagImage", QString(), QPoint(8, 11));
    NameLabel = ValueLabel(NamePanel, "NameLabel", QPoint(40, 2));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    font.setBold(true);
    NameLabel->setFont(font);
    NameLabel->setAlignment(Qt::AlignCenter);
    // The design's 22 pixels would cut the letters below the line.
    NameLabel->resize(529, 37);
    SetTextColor(NameLabel, Qt::blue);
}

void TTourDetForm::CreateFactsTab()
{
    // Created without a parent; addTab reparents it into PageControl1.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    QWidget* tab = TabSheet1;
    Image = widgets::MakeLabel(tab, "Image", QString(), QPoint(4, 8));
    Image->resize(109, 105);

    // Captions stand at x 224 and values at x 328 until FormShow moves each value beside the width
    // its caption's text really takes.
    Label7 = PlacedLabel(tab, "Label7", QPoint(224, 8), true);
    Label6 = PlacedLabel(tab, "Label6", QPoint(224, 32), true);
    Label3 = PlacedLabel(tab, "Label3", QPoint(224, 56), true);
    Label5 = PlacedLabel(tab, "Label5", QPoint(224, 80), true);
    Label4 = PlacedLabel(tab, "Label4", QPoint(224, 104), true);
    RankLabel = ValueLabel(tab, "RankLabel", QPoint(328, 8));
    CountryLabel = ValueLabel(tab, "CountryLabel", QPoint(328, 32));
    DateLabel = ValueLabel(tab, "DateLabel", QPoint(328, 56));
    SurfLabel = ValueLabel(tab, "SurfLabel", QPoint(328, 80));
    PrizeLabel = ValueLabel(tab, "PrizeLabel", QPoint(328, 104));
    // The pound sign stands between Label4 and PrizeLabel; FormShow places both after Label4's
    // width is known.
    PoundLabel = ValueLabel(tab, "PoundLabel", QPoint(368, 103));
    PoundLabel->setFont(QFont(QStringLiteral("Arial")));
    QFont pound = PoundLabel->font();
    pound.setPixelSize(12);
    PoundLabel->setFont(pound);
    SetText(PoundLabel, QStringLiteral("\u00A3"));
    SetText(Label3, m_main.Text(381));
    SetText(Label4, m_main.Text(68));
    SetText(Label5, m_main.Text(382));
    SetText(Label6, m_main.Text(63));
    SetText(Label7, m_main.Text(263));

    Label1 = PlacedLabel(tab, "Label1", QPoint(4, 138), true);
    SetText(Label1, m_main.Text(380));
    // Holds only the header row until ShowFinals sets the count.
    SinglesWinnerGrid = new widgets::StringGrid(tab);
    SinglesWinnerGrid->setObjectName("SinglesWinnerGrid");
    SinglesWinnerGrid->UseSmallFace();
    SinglesWinnerGrid->SetColCount(TourDetails::FinalsColumns);
    SinglesWinnerGrid->SetFixedRows(1);
    SinglesWinnerGrid->SetRowCount(1);
    SinglesWinnerGrid->SetRowSelect(true);
    // With the vertical bar always on, FitFinalsColumns can subtract its width from the room as a
    // fixed amount; columns are fitted to the width, so no horizontal bar is needed.
    SinglesWinnerGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SinglesWinnerGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SinglesWinnerGrid->setGeometry(4, 156, 600, 244);
    SinglesWinnerGrid->OnCellLook = [this](int col, int row, bool selected) {
        return SinglesWinnerGridCellLook(col, row, selected);
    };
}

// The notes tab of the editions: its text and Edit button, with Prev, Next and the shown
// edition's name put into its row of buttons.
void TTourDetForm::CreateNotesTab()
{
    // The window's fields alias the NotesTab's children, so its handlers reach them by their own
    // names.
    Notes = new notes::NotesTab(m_main, TabSheet2);
    auto* layout = new QVBoxLayout(TabSheet2);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->addWidget(Notes);
    Label11 = Notes->NotesLabel;
    QFont bold = Label11->font();
    bold.setBold(true);
    Label11->setFont(bold);
    DBRichEdit1 = Notes->DBRichEdit1;
    DBRichEdit1->setFrameShadow(QFrame::Sunken);
    QPalette face = DBRichEdit1->palette();
    // The text area's base takes the button colour, so it shows on the face colour.
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    DBRichEdit1->setPalette(face);
    EditButton = Notes->EditButton;
    EditButton->setMinimumHeight(38);

    QStyle* look = style();
    // Made on TabSheet2, then moved into the NotesTab's button row below.
    PrevButton = widgets::FlatButton(TabSheet2, "PrevButton", QRect(8, 356, 38, 38),
                                     widgets::KeptStandardIcon(look, QStyle::SP_ArrowLeft));
    NextButton = widgets::FlatButton(TabSheet2, "NextButton", QRect(56, 356, 38, 38),
                                     widgets::KeptStandardIcon(look, QStyle::SP_ArrowRight));
    for (QToolButton* button : {PrevButton, NextButton}) {
        button->setFixedSize(38, 38);
        button->setIconSize(QSize(24, 24));
    }

    Panel1 = new QFrame(TabSheet2);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    QPalette teal = Panel1->palette();
    teal.setColor(QPalette::Window, kTeal);
    Panel1->setPalette(teal);
    Panel1->setFixedHeight(41);
    // Word wrap lets a long edition name break into two lines inside the 41-pixel panel.
    TourLabel = ValueLabel(Panel1, "TourLabel", QPoint(2, 12));
    TourLabel->setAlignment(Qt::AlignCenter);
    TourLabel->setWordWrap(true);
    QFont white = TourLabel->font();
    white.setBold(true);
    TourLabel->setFont(white);
    SetTextColor(TourLabel, Qt::white);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(2, 1, 2, 1);
    panelLayout->addWidget(TourLabel);

    // Put ahead of the row's own buttons; stretch factor 1 lets Panel1 take the spare width.
    Notes->ButtonRow->insertWidget(0, PrevButton);
    Notes->ButtonRow->insertWidget(1, NextButton);
    Notes->ButtonRow->insertWidget(2, Panel1, 1);
}

void TTourDetForm::CreateRecordTab()
{
    QWidget* tab = TabSheet4;
    Label01 = PlacedLabel(tab, "Label01", QPoint(8, 4), true);
    Label02 = PlacedLabel(tab, "Label02", QPoint(160, 4), true);

    ListBox1 = widgets::NameList(tab, "ListBox1", QRect(8, 20, 145, 201));

    Edit = new QLineEdit(tab);
    Edit->setObjectName("Edit");
    Edit->setGeometry(160, 20, 177, 21);
    using widgets::SearchEdit;
    using widgets::SearchEditButton;
    // Each button acts on Edit through its SearchEdit value, and every change of the text refills
    // the list.
    SpeedButton1 = SearchEditButton(tab, "SpeedButton1", SearchEdit::Clear, QPoint(341, 19));
    SpeedButton2 = SearchEditButton(tab, "SpeedButton2", SearchEdit::DeleteLast, QPoint(364, 19));
    SpeedButton3 = SearchEditButton(tab, "SpeedButton3", SearchEdit::Paste, QPoint(387, 19));

    Image1 = widgets::MakeLabel(tab, "Image1", QString(), QPoint(420, 13));
    Image1->resize(180, 200);
    Image1->setAlignment(Qt::AlignCenter);

    StringGrid1 = new widgets::StringGrid(tab);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->UseSmallFace();
    StringGrid1->SetColCount(TourDetails::RecordColumns);
    StringGrid1->SetFixedRows(1);
    // A header and one body row until the record fills the grid.
    StringGrid1->SetRowCount(2);
    StringGrid1->SetRowSelect(true);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setGeometry(8, 227, 593, 174);
    StringGrid1->OnCellLook = [this](int col, int row, bool selected) {
        return StringGrid1CellLook(col, row, selected);
    };
}

// A page built while the window is open: its controls show as the design's would (those
// hidden on purpose stay hidden), and their keys and hints pass through the window first.
void TTourDetForm::PageBuilt(QWidget* page)
{
    // A child made after its parent was shown stays hidden until shown; one that was explicitly
    // shown or hidden already keeps its state.
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
            control->show();
    widgets::WatchKeysAndHints(page, this);
}

void TTourDetForm::EnsureNotesPage()
{
    // Notes doubles as the built flag, so the page is built once, whichever handler calls first.
    if (Notes)
        return;
    CreateNotesTab();
    ConnectGuarded(PrevButton, &QToolButton::clicked, this, &TTourDetForm::PrevButtonClick);
    ConnectGuarded(NextButton, &QToolButton::clicked, this, &TTourDetForm::NextButtonClick);
    Label11->setText(m_main.Text(121) + QLatin1Char(':'));
    PrevButton->setToolTip(m_main.Text(386));
    NextButton->setToolTip(m_main.Text(387));
    EditButton->setToolTip(m_main.Text(388));
    // Runs after every control above exists, so all of them are shown and watched.
    PageBuilt(TabSheet2);
    // The label comes first: ShowEditionNote passes TourLabel's text to SetNote.
    ShowEditionLabel();
    ShowEditionNote();
}

void TTourDetForm::EnsureRecordPage()
{
    // StringGrid1 is the built flag of the record page.
    if (StringGrid1)
        return;
    CreateRecordTab();
    StringGrid1->SetDefaultRowHeight(RowHeight());
    SetRecordTexts();
    // Creates LetterButtons, so it must run before the connection that follows.
    CreateRecordControls();
    ConnectGuarded(LetterButtons, &widgets::LetterKeyboard::LetterButtonClick, this,
                   &TTourDetForm::LetterButtonClick);
    ConnectGuarded(SpeedButton1, &QToolButton::clicked, this, &TTourDetForm::SpeedButton1Click);
    ConnectGuarded(SpeedButton2, &QToolButton::clicked, this, &TTourDetForm::SpeedButton2Click);
    ConnectGuarded(SpeedButton3, &QToolButton::clicked, this, &TTourDetForm::SpeedButton3Click);
    // Typed or changed by the buttons: the list follows every change of the text.
    ConnectGuarded(Edit, &QLineEdit::textChanged, this, &TTourDetForm::FillPlayerList);
    ConnectGuarded(ListBox1, &QListView::doubleClicked, this, &TTourDetForm::ListBox1DblClick);
    // The highlighting follows the selected name.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::currentRowChanged,
            StringGrid1->viewport(), qOverload<>(&QWidget::update));
    SetText(Label01, m_main.Text(173));
    SetText(Label02, m_main.Text(174));
    SpeedButton1->setToolTip(m_main.Text(176));
    SpeedButton2->setToolTip(m_main.Text(177));
    SpeedButton3->setToolTip(m_main.Text(178));
    PageBuilt(TabSheet4);
    // Fills the list once with Edit still empty.
    FillPlayerList();
}

void TTourDetForm::ShowFacts()
{
    db::OpenQuery(ADODataSet1, TourDetails::TourRow(TourId));
    // A tournament without a row shows no facts, and its chain holds no edition.
    const bool found = ADODataSet1.RecordCount() > 0;
    const QString name = ADODataSet1.FieldByName("name_t").AsString();
    widgets::SetShownName(NameLabel, name);
    // The tooltip gives the name as one line, as the label shows it.
    NameLabel->setToolTip(core::OneLine(widgets::Shown(NameLabel, name)));
    SetText(DateLabel, ADODataSet1.FieldByName("bdate_t").AsString());
    SetText(SurfLabel, ADODataSet1.FieldByName("edate_t").AsString());
    SetText(PrizeLabel, ADODataSet1.FieldByName("prize_t").AsString());
    SetText(RankLabel,
            found ? m_main.TourRankName(ADODataSet1.FieldByName("rank_t").AsInteger()) : QString());
    if (found) {
        m_main.LoadFlagImage(FlagImage, ADODataSet1.FieldByName("country_t").AsString());
        FlagImage->adjustSize();
    }
    // Taken from the tooltip LoadFlagImage gives the flag; with no row the flag is not loaded and
    // its tooltip stays as it was.
    SetText(CountryLabel, FlagImage->toolTip());

    // The chain starts from the id the row holds, not from TourId.
    const int id = ADODataSet1.FieldByName("id_t").AsInteger();
    EditionIds = TourDetails::TournamentEditionChain(id, ADODataSet2);
    EditionIdList = EditionIds.IdList();
}

// The photo is optional: a missing or unreadable file leaves the picture empty.
void TTourDetForm::ShowPhoto()
{
    // The photo path is resolved against the program directory, so it is set first.
    m_main.SetProgramDirectory();
    const QString path =
        platform::ProgramFile(QStringLiteral("photo/tours/%1.jpg").arg(TourId, 3, 10, QChar('0')));
    // Scaled to fit within 212 by 128 pixels.
    const QPixmap photo = widgets::FittedPhoto(path, kMostPhoto);
    if (photo.isNull())
        return;
    Image->setPixmap(photo);
    Image->adjustSize();
}

void TTourDetForm::ShowFinals()
{
    widgets::StringGrid* grid = SinglesWinnerGrid;
    grid->BeginUpdate();
    // Back to the header row alone, so a chain with no finals query leaves the grid empty.
    grid->SetRowCount(1);
    if (const auto query = TourDetails::FinalsQuery(EditionIds)) {
        db::OpenQuery(ADODataSet2, *query);
        // One row for each final plus the header.
        grid->SetRowCount(ADODataSet2.RecordCount() + 1);
        int row = 1;
        // Read from the last record backwards: with 3 records, row 1 gets the third record and row
        // 3 the first.
        for (ADODataSet2.Last(); !ADODataSet2.Bof(); ADODataSet2.Prior(), ++row) {
            const auto cells = TourDetails::FinalCells(TourDetails::ReadFinal(ADODataSet2));
            for (int col = 0; col < TourDetails::FinalsColumns; ++col)
                grid->SetCells(col, row, cells[col]);
        }
    }
    // Widths are measured from the filled texts, and long names are shortened in the cells, so
    // this must come after filling.
    FitFinalsColumns();
    grid->EndUpdate();
}

// The design's widths, widened where a text of the grid's face needs more; the tournament
// takes what is left beside the scroll bar. A name column widens only as far as a third of
// the row: a longer name is cut before its country, so that the country and the columns
// after it still show.
void TTourDetForm::FitFinalsColumns()
{
    widgets::StringGrid* grid = SinglesWinnerGrid;
    const int d = m_dpiStep;
    // At step 0 the widths are 46, 135, 135 and 33; at step 1 they are 56, 175, 170 and 45.
    const int designWidths[] = {46 + 10 * d, 135 + 40 * d, 135 + 35 * d, 33 + 12 * d};
    const QFontMetrics metrics(grid->font());
    const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    // The inner width left after the frame and the scroll bar: a 600-pixel grid with a 2-pixel
    // frame and a 17-pixel bar has 579.
    const int room = grid->width() - 2 * grid->frameWidth() -
                     grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    int used = 0;
    for (int col = 0; col < TourDetails::FinalTour; ++col) {
        const bool names = col == TourDetails::FinalWinner || col == TourDetails::FinalRunnerUp;
        // A name column may reach room / 3, with room 579 that is 193, but never less than its
        // design width; any other column is limited only by the room.
        const int most = names ? std::max(designWidths[col], room / 3) : room;
        int columnWidth = designWidths[col];
        for (int row = 0; row < grid->RowCount(); ++row)
            columnWidth = std::max(columnWidth, width(widgets::Shown(grid, grid->Cells(col, row))) +
                                                    kCellPadding);
        columnWidth = std::min(columnWidth, most);
        grid->SetColWidths(col, columnWidth);
        used += columnWidth;
        if (!names)
            continue;
        // Row 0 is skipped: headers are never shortened.
        for (int row = 1; row < grid->RowCount(); ++row) {
            // "name (country)": the name gives way.
            const QString cell = grid->Cells(col, row);
            const qsizetype country = cell.lastIndexOf(QStringLiteral(" ("));
            // Cells with no " (" or that already fit stay as they are.
            if (country < 0 || width(widgets::Shown(grid, cell)) + kCellPadding <= columnWidth)
                continue;
            // The country part keeps its full width, and the name gets columnWidth minus 6 minus
            // that width.
            const QString after = cell.mid(country);
            grid->SetCells(col, row,
                           core::FittedName(cell.left(country),
                                            columnWidth - kCellPadding - width(after), width) +
                               after);
        }
    }
    // The tournament column takes what the columns before it left.
    grid->SetColWidths(TourDetails::FinalTour, room - used);
}

void TTourDetForm::ShowEditionLabel()
{
    // Replaces the tournament's row in ADODataSet1; the facts read from it already stand in the
    // labels.
    db::OpenQuery(ADODataSet1, TourDetails::TourRow(EditionIds.At(EditionIndex)));
    // Shown as the name, three spaces, then the start date in brackets.
    widgets::SetShownText(TourLabel,
                          ADODataSet1.FieldByName("name_t").AsString() + QStringLiteral("   (") +
                              ADODataSet1.FieldByName("bdate_t").AsString() + QLatin1Char(')'));
}

// The note of the shown edition, which the editor opens under the edition's label.
void TTourDetForm::ShowEditionNote()
{
    // The note's key comes from the edition's id, and the label's text becomes the editor's
    // heading.
    Notes->SetNote(core::TourNoteKey(EditionIds.At(EditionIndex)), TourLabel->text());
    Label11->setText(m_main.Text(121) + QLatin1Char(':'));
}

void TTourDetForm::PrevButtonClick()
{
    // Can run before the page first shows, so the page is built first.
    EnsureNotesPage();
    // The chain runs newest first, so Prev steps to the older slot; a slot holding 0 ends the
    // chain, and the oldest edition stays.
    if (EditionIds.At(EditionIndex + 1) == 0)
        return;
    ++EditionIndex;
    ShowEditionLabel();
    ShowEditionNote();
}

void TTourDetForm::NextButtonClick()
{
    EnsureNotesPage();
    // Next steps to the newer slot and stops at slot 0, the tournament itself.
    if (EditionIndex == 0)
        return;
    --EditionIndex;
    ShowEditionLabel();
    ShowEditionNote();
}

// The tab points NoteKey at the edition's note while the editor is open, and shows the saved
// note as soon as it closes.
void TTourDetForm::EditButtonClick()
{
    EnsureNotesPage();
    Notes->EditButtonClick();
}

void TTourDetForm::FormShow()
{
    setWindowTitle(m_main.Text(330));
    // Each value moves to 4 pixels past its caption's right edge, since the captions' widths
    // depend on the language.
    const std::pair<QLabel*, QLabel*> values[] = {
        {DateLabel, Label3}, {SurfLabel, Label5}, {CountryLabel, Label6}, {RankLabel, Label7}};
    for (const auto& [value, caption] : values)
        value->move(caption->x() + caption->width() + 4, value->y());
    // The prize row runs Label4, then the pound sign 4 pixels after it, then the prize 1 pixel
    // after the sign.
    PoundLabel->move(Label4->x() + Label4->width() + 4, PoundLabel->y());
    PrizeLabel->move(PoundLabel->x() + PoundLabel->width() + 1, PrizeLabel->y());
    // With no prize text, the caption and the pound sign hide as well.
    const bool prize = !PrizeLabel->text().isEmpty();
    Label4->setVisible(prize);
    PoundLabel->setVisible(prize);
}

void TTourDetForm::PageControl1Change()
{
    // Each page is built the first time it becomes current.
    if (PageControl1->currentWidget() == TabSheet2)
        EnsureNotesPage();
    if (PageControl1->currentWidget() == TabSheet4) {
        EnsureRecordPage();
        // The record page starts with the search field focused, ready for typing.
        Edit->setFocus();
    }
}

widgets::GridCellLook TTourDetForm::SinglesWinnerGridCellLook(int col, int row, bool selected) const
{
    // Row 1 takes the odd fill, row 2 the even fill, and so on down the grid.
    const QColor fill = row == 0 ? kHeaderFill : row % 2 ? kOddRowFill : kEvenRowFill;
    return CellLookOf(fill, SinglesWinnerGrid->Cells(col, row), selected);
}

// A cell of either grid: black text on its fill, or white on the cursor's colour when the
// contrast cursor is on; a selected cell is framed in the cursor's colour.
widgets::GridCellLook TTourDetForm::CellLookOf(const QColor& fill, const QString& text,
                                               bool selected) const
{
    const services::MainWindowState& state = m_main.State();
    widgets::GridCellLook look;
    look.Fill = fill;
    look.Text = text;
    look.TextColor = Qt::black;
    if (selected) {
        // A selected cell is always outlined in the cursor colour; only the contrast cursor also
        // fills it and turns its text white.
        look.Outline = widgets::ColorFromSetting(state.CursorCol);
        if (state.ContrCursor) {
            look.Fill = look.Outline;
            look.TextColor = Qt::white;
        }
    }
    return look;
}

void TTourDetForm::done(int result)
{
    // Accept, reject and the window's close button all end here, so the focused player is put back
    // on every close.
    FormClose();
    QDialog::done(result);
}

void TTourDetForm::FormClose()
{
    m_main.SetFocusedPlayer(SavedFocusedPlayer);
}
