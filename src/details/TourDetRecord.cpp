// The player-record tab of the tournament-detail window: a name found by typing or with the
// letter keys, and on a double click the player's photo, his matches at every edition and
// three score boards.
#include "details/TourDet.h"

#include "core/MatchListQuery.h"
#include "core/PhotoFiles.h"
#include "core/TourPicker.h"
#include "platform/ProgramDir.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/Display.h"
#include "widgets/LetterKeyboard.h"
#include "widgets/PhotoFile.h"
#include "widgets/PickerParts.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include <algorithm>

namespace TourDetails = core::TourDetails;

namespace {

// From this many rows on the grid scrolls, and the tournament column makes room for the bar.
constexpr int kScrollingRows = 10;

} // namespace

// Header captions come from text entries 85 onward, one per column. Widths grow with the DPI step;
// for example, at step 1 the third column is 246. The 200 + 46 * d here is the same tournament
// width ListBox1DblClick uses for short lists.
void TTourDetForm::SetRecordTexts()
{
    const int d = m_dpiStep;
    const int widths[] = {108 + 28 * d, 108 + 28 * d, 200 + 46 * d,
                          58 + 15 * d,  64 + 15 * d,  44 + 5 * d};
    for (int col = 0; col < TourDetails::RecordColumns; ++col) {
        StringGrid1->SetCells(col, 0, m_main.Text(85 + col));
        StringGrid1->SetColWidths(col, widths[col]);
    }
    // Each call shrinks the grid by 5 pixels per DPI step.
    StringGrid1->resize(StringGrid1->width(), StringGrid1->height() - 5 * d);
}

// A keyboard of letters and three score boards side by side, each 80 + 10 * d further right at the
// same top.
void TTourDetForm::CreateRecordControls()
{
    const int d = m_dpiStep;
    LetterButtons = new widgets::LetterKeyboard(TabSheet4, QPoint(160 + 40 * d, 48 + 10 * d), 7, d);

    const services::MainWindowState& state = m_main.State();
    const int top = 140 + 40 * d;
    AllBoard =
        new widgets::TBoard(TabSheet4, 178 + 50 * d, top, widgets::ColorFromSetting(state.AllCol),
                            QStringLiteral("All"), 3, true);
    FinalsBoard = new widgets::TBoard(TabSheet4, 258 + 60 * d, top,
                                      widgets::ColorFromSetting(state.RoundColors[18]),
                                      QStringLiteral("Finals"), 3, true);
    DecidersBoard =
        new widgets::TBoard(TabSheet4, 338 + 70 * d, top, widgets::ColorFromSetting(state.DLCol),
                            m_main.Text(65), 3, true);
    // Widgets added to a parent that is already shown stay hidden until shown.
    for (widgets::TBoard* board : {AllBoard, FinalsBoard, DecidersBoard}) {
        board->setObjectName(board == AllBoard      ? "AllBoard"
                             : board == FinalsBoard ? "FinalsBoard"
                                                    : "DecidersBoard");
        board->show();
    }
}

void TTourDetForm::FillPlayerList()
{
    EnsureRecordPage();
    // Reruns the player query with the typed text and refills the name list from it.
    db::OpenQuery(ADODataSet1, TourDetails::PlayerListQuery(Edit->text()));
    widgets::FillNameList(ListBox1, ADODataSet1);
}

void TTourDetForm::LetterButtonClick(int tag)
{
    EnsureRecordPage();
    Edit->setText(Edit->text() + widgets::LetterKeyboard::Character(tag));
}

void TTourDetForm::SpeedButton1Click()
{
    EnsureRecordPage();
    Edit->clear();
}

void TTourDetForm::SpeedButton2Click()
{
    EnsureRecordPage();
    QString text = Edit->text();
    // Chopping empty text leaves it empty.
    text.chop(1);
    Edit->setText(text);
}

void TTourDetForm::SpeedButton3Click()
{
    EnsureRecordPage();
    // Clearing first makes the paste replace the text instead of inserting at the cursor.
    Edit->clear();
    Edit->paste();
}

// Does nothing without a chosen name. Otherwise it finds the player's id from his card, shows his
// photo and tells the main window he is focused. It then loads his record over EditionIds. With no
// record query the count stays 0 and the grid keeps one empty body row.
void TTourDetForm::ListBox1DblClick()
{
    EnsureRecordPage();
    const std::optional<QString> chosen = widgets::ChosenName(ListBox1);
    if (!chosen)
        return;
    const QString name = *chosen;
    m_main.SetProgramDirectory();
    db::OpenQuery(ADODataSet1, core::MatchListQuery::PlayerCard(name));
    const int playerId = ADODataSet1.FieldByName("id_p").AsInteger();
    ShowPlayerPhoto(playerId, name);
    m_main.SetFocusedPlayer(name);

    int count = 0;
    const auto query = TourDetails::PlayerRecordQuery(playerId, EditionIds);
    if (query) {
        db::OpenQuery(ADODataSet1, *query);
        count = ADODataSet1.RecordCount();
    }
    widgets::StringGrid* grid = StringGrid1;
    grid->BeginUpdate();
    // The header plus at least one body row: 0 matches give 2 rows, 12 give 13.
    grid->SetRowCount(std::max(count, 1) + 1);
    const int d = m_dpiStep;
    // From 9 matches (10 rows with the header) the tour column narrows by 16 + 4 * d, giving the
    // scroll bar room.
    grid->SetColWidths(TourDetails::RecordTour,
                       grid->RowCount() >= kScrollingRows ? 184 + 42 * d : 200 + 46 * d);
    // Clears row 1 so an empty record doesn't keep the previous player's first line.
    for (int col = 0; col < TourDetails::RecordColumns; ++col)
        grid->SetCells(col, 1, QString());

    TourDetails::PlayerRecord record(name);
    // m_decided runs parallel to the body rows: entry row - 1 is for grid row row.
    m_decided.assign(std::size_t(count), false);
    if (query) {
        int row = 1;
        // Walks the data set from its last record back to its first, so the last record lands in
        // row 1. record.Add also sums the totals the boards show.
        for (ADODataSet1.Last(); !ADODataSet1.Bof(); ADODataSet1.Prior(), ++row) {
            const TourDetails::RecordRow cells =
                record.Add(TourDetails::ReadRecordMatch(ADODataSet1));
            for (int col = 0; col < TourDetails::RecordColumns; ++col)
                grid->SetCells(col, row, cells.Cells[col]);
            m_decided[std::size_t(row - 1)] = cells.Decided;
        }
    }
    grid->EndUpdate();
    // Repaints the grid now that updates are back on.
    grid->viewport()->update();
    AllBoard->SetValue(record.All.Wins, record.All.Losses);
    FinalsBoard->SetValue(record.Finals.Wins, record.Finals.Losses);
    DecidersBoard->SetValue(record.Deciders.Wins, record.Deciders.Losses);
}

// A missing or unreadable photo clears the picture, without a word.
void TTourDetForm::ShowPlayerPhoto(int playerId, const QString& name)
{
    const QPixmap photo = widgets::FittedPhoto(
        platform::ProgramFile(core::PlayerPhotoFile(playerId)), Image1->size());
    if (photo.isNull()) {
        Image1->clear();
        Image1->setToolTip(QString());
        return;
    }
    Image1->setPixmap(photo);
    Image1->setToolTip(widgets::Shown(Image1, name));
}

// The fill goes through the rules in order, and later ones win. The chosen player's name in a
// decided row gets the win colour in the first player column and the lose colour in the second. A
// tour cell takes its category's rank colour. A round name takes its round colour. The header row
// always gets kHeaderFill. Rows past m_decided count as undecided.
widgets::GridCellLook TTourDetForm::StringGrid1CellLook(int col, int row, bool selected) const
{
    const services::MainWindowState& state = m_main.State();
    QString text = StringGrid1->Cells(col, row);
    const bool decided =
        row > 0 && row - 1 < int(m_decided.size()) && m_decided[std::size_t(row - 1)];

    QColor fill = Qt::white;
    // The comparison is false when no name is chosen.
    if (decided && widgets::ChosenName(ListBox1) == text) {
        if (col == TourDetails::RecordPlayer1)
            fill = widgets::ColorFromSetting(state.WinCol);
        else if (col == TourDetails::RecordPlayer2)
            fill = widgets::ColorFromSetting(state.LoseCol);
    }
    if (row > 0 && col == TourDetails::RecordTour && !text.isEmpty()) {
        const int category = core::TourPicker::CellCategory(text);
        if (category >= 0)
            fill = m_main.TourRankColor(category);
        // The last character is dropped from what is drawn, whatever the category, while the cell
        // keeps its text.
        text.chop(1);
    }
    // The round lookup uses the cell's own text, not the shortened text.
    const auto round =
        std::find(state.RoundNames.begin(), state.RoundNames.end(), StringGrid1->Cells(col, row));
    if (row > 0 && !StringGrid1->Cells(col, row).isEmpty() && round != state.RoundNames.end())
        fill = widgets::ColorFromSetting(
            state.RoundColors[std::size_t(round - state.RoundNames.begin())]);
    if (row == 0)
        fill = kHeaderFill;
    widgets::GridCellLook look = CellLookOf(fill, text, selected);
    look.RightEdge = StringGrid1->palette().color(QPalette::Button);
    return look;
}
