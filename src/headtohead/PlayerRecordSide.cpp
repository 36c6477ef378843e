/*
 * Builds one player's controls on his profile half and his titles half. Fill then reads his
 * matches once, keeps them with the record computed from them, and renders the match list,
 * streaks, titles and championship grid from that stored state. Before Fill the grids show no data
 * and the list painter has no reference name. Fill re-attaches the painter with the pair's name.
 * SetCaptions sets only the profile-half captions; the titles-half captions are written by
 * ShowTitles and ShowChampionships during Fill.
 */
#include "headtohead/PlayerRecordSide.h"

#include "core/MatchGridFill.h"
#include "headtohead/PlayerListPainter.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/Labels.h"
#include "widgets/StringGrid.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include <algorithm>

namespace headtohead {

namespace {

// This is both the list grid's fixed row count and the number of rows ShowPlayerList writes.
constexpr int kListedMatches = 10;
const QColor kCurrentRunFill(255, 248, 220);

using widgets::SetText;

// Shared setup for the three grids; callers set row counts, heights and painters.
widgets::StringGrid* MakeGrid(QWidget* parent, const QString& name, const QRect& geometry, int cols,
                              int fixedRows)
{
    auto* grid = new widgets::StringGrid(parent);
    grid->setObjectName(name);
    grid->setGeometry(geometry);
    grid->SetColCount(cols);
    grid->SetFixedRows(fixedRows);
    grid->UseSmallFace();
    // At a larger DpiStep the columns widen beyond the half: they scroll rather than clip.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return grid;
}

} // namespace

PlayerRecordSide::PlayerRecordSide(int side, QWidget* profileHalf, QWidget* titlesHalf,
                                   const services::Services& main)
    : m_side(side), m_main(main)
{
    CreateProfileControls(profileHalf);
    CreateTitlesControls(titlesHalf);
}

void PlayerRecordSide::CreateProfileControls(QWidget* half)
{
    const int d = m_main.State().DpiStep;
    const QString n = QString::number(m_side);
    Label = widgets::PlacedLabel(half, "Label" + n, QPoint(4, 119), true);
    Grid = MakeGrid(half, "Grid" + n, QRect(4, 135, 369, 191 + 6 * d), core::PlayerListColumns, 0);
    Grid->SetRowCount(kListedMatches);
    Grid->SetRowSelect(true);
    Grid->SetRow(0);
    Grid->SetDefaultRowHeight(16 + 7 * d);
    // A date takes at least its width in the grid's face.
    const int date = QFontMetrics(Grid->font()).horizontalAdvance(QStringLiteral("00.00.0000")) + 4;
    // There are six widths, so PlayerListColumns must not exceed six.
    const int widths[] = {110, 110, std::max(58 + 10 * d, date), 44 + 10 * d, 254, 64};
    for (int col = 0; col < core::PlayerListColumns; ++col)
        Grid->SetColWidths(col, widths[col]);
    // This attaches a painter with no reference name, so no winner or loser cell is coloured until
    // Fill replaces it.
    PlayerListPainter(m_main, QString()).Attach(*Grid);

    // The streak boxes stand at the outer edges, the zodiac panels face the centre line.
    const int left = m_side == 1 ? 4 : 128;
    SeriesLabel = widgets::PlacedLabel(half, "SeriesLabel" + n, QPoint(left, 334), true);
    SeriesPanel = new QFrame(half);
    // The panel names are swapped between the sides: side 1 is Panel5 and side 2 is Panel4.
    SeriesPanel->setObjectName(m_side == 1 ? "Panel5" : "Panel4");
    SeriesPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SeriesPanel->setGeometry(left, 348, 245, 98);
    const services::MainWindowState& s = m_main.State();
    WinLabel = widgets::PlacedLabel(SeriesPanel, "Win" + n + "Label", QPoint(8, 13));
    LoseLabel = widgets::PlacedLabel(SeriesPanel, "Lose" + n + "Label", QPoint(8, 42));
    CurrentLabel = widgets::PlacedLabel(SeriesPanel, "Current" + n + "Label", QPoint(8, 71));
    // The run colours are set here and set again by ShowStreaks, so a changed setting shows on the
    // next Fill.
    WinPanel = widgets::ValuePanel(SeriesPanel, "Win" + n + "Panel", QRect(204, 8, 33, 25),
                                   widgets::ColorFromSetting(s.WinCol));
    LosePanel = widgets::ValuePanel(SeriesPanel, "Lose" + n + "Panel", QRect(204, 37, 33, 25),
                                    widgets::ColorFromSetting(s.LoseCol));
    CurrentPanel = widgets::ValuePanel(SeriesPanel, "Current" + n + "Panel", QRect(180, 66, 57, 25),
                                       kCurrentRunFill);
}

void PlayerRecordSide::CreateTitlesControls(QWidget* half)
{
    const int d = m_main.State().DpiStep;
    const QString n = QString::number(m_side);
    // The grids reach the half's right edge: the record's four columns and its scroll bar
    // take all of it.
    const int width = kTitlesHalfSize.width() - 4;
    TitlesLabel = widgets::PlacedLabel(half, "Titles" + n + "Label", QPoint(4, 3), true);
    TotalLabel = widgets::PlacedLabel(half, "Total" + n + "Label", QPoint(4, 3), true);
    // The total starts at the right edge; ShowTitles moves it once its text gives it a width.
    TotalValue = widgets::PlacedLabel(half, "Total" + n + "Value", QPoint(4 + width, 3), true);
    // Twelve rows fit; the name column narrows for the scroll bar of a longer list.
    TitlesGrid = MakeGrid(half, "Titles" + n + "Grid", QRect(4, 20, width, 246 - 9 * d), 3, 1);
    TitlesGrid->SetRowCount(1);
    TitlesGrid->SetRowSelect(true);
    TitlesGrid->SetDefaultRowHeight(19 + 4 * d);
    TitlesPainter(m_main).Attach(*TitlesGrid);

    GrandLabel = widgets::PlacedLabel(half, "Grand" + n + "Label", QPoint(4, 273), true);
    GrandGrid = MakeGrid(half, "Grand" + n + "Grid", QRect(4, 290, width, 158 + 3 * d), 4, 1);
    GrandGrid->SetDefaultRowHeight(18 + 5 * d);
    // With d = 1 the columns take 83, 140, 83 and 140 pixels, 446 in all, which is wider than the
    // 380 available, so the grid scrolls sideways.
    const int widths[] = {70 + 13 * d, 110 + 30 * d, 70 + 13 * d, 110 + 30 * d};
    for (int col = 0; col < 4; ++col)
        GrandGrid->SetColWidths(col, widths[col]);
    ChampionshipPainter(m_main).Attach(*GrandGrid);
}

void PlayerRecordSide::Fill(db::Connection& connection, int playerId, const QString& referenceName)
{
    // A data set local to this call, on the caller's connection; it is closed once the matches are
    // read.
    db::DataSet rows(&connection);
    db::OpenQuery(rows, core::PlayerMatchQuery(playerId));
    m_matches = core::ReadPlayerMatches(rows);
    rows.Close();
    // The number of championship slots is derived from today's date.
    m_record = core::ComputePlayerRecord(m_matches, referenceName,
                                         core::ChampionshipSlotCount(platform::Clock::Today()));
    // This replaces the constructor's painter, so names equal to referenceName take the win and
    // loss colours.
    PlayerListPainter(m_main, referenceName).Attach(*Grid);
    ShowMatches();
    ShowStreaks();
    ShowTitles();
    ShowChampionships();
}

void PlayerRecordSide::SetCaptions()
{
    SetText(Label, m_main.Text(562));
    SetText(SeriesLabel, m_main.Text(445));
    SetText(WinLabel, m_main.Text(446));
    SetText(LoseLabel, m_main.Text(447));
    SetText(CurrentLabel, m_main.Text(448));
}

void PlayerRecordSide::ShowMatches()
{
    // All ten rows are always written, so rows left over from an earlier player are cleared.
    ShowPlayerList(*Grid, m_matches, kListedMatches);
}

void PlayerRecordSide::ShowStreaks()
{
    const services::MainWindowState& s = m_main.State();
    const core::MatchStreaks& streaks = m_record.Streaks;
    WinPanel->setText(QString::number(streaks.LongestWin));
    widgets::SetPanelColor(WinPanel, widgets::ColorFromSetting(s.WinCol));
    LosePanel->setText(QString::number(streaks.LongestLoss));
    widgets::SetPanelColor(LosePanel, widgets::ColorFromSetting(s.LoseCol));
    // The current run's text comes ready-made from the streaks.
    CurrentPanel->setText(streaks.Current);
}

void PlayerRecordSide::ShowTitles()
{
    const int d = m_main.State().DpiStep;
    const std::vector<core::TitleRow>& titles = m_record.Titles;
    TitlesGrid->BeginUpdate();
    // Row 0 is the header and title i goes to row i + 1, so a player without titles shows only the
    // header.
    TitlesGrid->SetRowCount(int(titles.size()) + 1);
    for (int i = 0; i < int(titles.size()); ++i) {
        const core::TitleRow& title = titles[size_t(i)];
        // A negative category gives no marker, so the tour cell is written without a category
        // digit.
        const QString category = title.Category < 0 ? QString() : QString::number(title.Category);
        TitlesGrid->SetCells(0, i + 1, core::MatchGridFill::TourCell(title.TourName, category));
        TitlesGrid->SetCells(1, i + 1, title.TourCountry);
        TitlesGrid->SetCells(2, i + 1, platform::FormatSettings::FormatDate(title.TourStart));
    }
    // Up to 12 rows (the header and 11 titles) use the wider name column; more rows narrow it for
    // the scroll bar. With d = 1 that is 307 against 287.
    TitlesGrid->SetColWidths(0, TitlesGrid->RowCount() <= 12 ? 242 + 65 * d : 226 + 61 * d);
    TitlesGrid->SetColWidths(1, 60 + 10 * d);
    TitlesGrid->SetColWidths(2, 60 + 10 * d);
    TitlesGrid->SetCells(0, 0, m_main.Text(394));
    TitlesGrid->SetCells(1, 0, m_main.Text(312));
    TitlesGrid->SetCells(2, 0, m_main.Text(88));
    TitlesGrid->EndUpdate();

    SetText(TitlesLabel, m_main.Text(450) + ':');
    // The number keeps its right edge; its caption ends 4 pixels left of it.
    const int right = kTitlesHalfSize.width();
    SetText(TotalValue, QString::number(titles.size()));
    // For example, a value 20 pixels wide moves to x 364, and its caption then ends at 360.
    TotalValue->move(right - TotalValue->width(), TotalValue->y());
    SetText(TotalLabel, m_main.Text(574) + ':');
    TotalLabel->move(TotalValue->x() - 4 - TotalLabel->width(), TotalLabel->y());
}

void PlayerRecordSide::ShowChampionships()
{
    SetText(GrandLabel, m_main.Text(449));
    // Each returned row holds four cells, one season and result pair for each of the two halves.
    const std::vector<core::ChampionshipRow> rows =
        core::ChampionshipHalves(m_record.Championships);
    GrandGrid->BeginUpdate();
    GrandGrid->SetRowCount(int(rows.size()) + 1);
    // The two halves repeat the same two header entries.
    const int headers[] = {390, 89, 390, 89};
    for (int col = 0; col < 4; ++col)
        GrandGrid->SetCells(col, 0, m_main.Text(headers[col]));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int col = 0; col < 4; ++col)
            GrandGrid->SetCells(col, r + 1, rows[size_t(r)][size_t(col)]);
    }
    GrandGrid->EndUpdate();
}

} // namespace headtohead
