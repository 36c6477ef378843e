/*
 * Shows the two players' matches at editions of the today tournament and in that tournament's
 * country. The constructor builds two halves, each with an editions grid and a country grid, with
 * a bevel between them and the tournament panel below. Fill resets the captions and attaches a
 * name painter to each grid. It then finds the tournament by its today name on one reused data
 * set, writes the panel, and, only when a tournament is found, fills the four grids through
 * ShowMatches.
 */
#include "headtohead/TourHistoryTab.h"

#include "core/PlayerComputations.h"
#include "headtohead/PlayerListPainter.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Labels.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include <algorithm>

namespace headtohead {

namespace {

namespace History = core::TourHistory;

// Both halves are this wide; half 1 starts at x 0 and half 2 at x 388.
constexpr int kHalfWidth = 373;
// The row count a grid has from its creation until ShowMatches sets the count from the matches.
constexpr int kDesignedRows = 20;

// The grid grows 4 pixels in height per DPI step. It starts with 20 empty rows and no fixed header
// row, so row 0 is already a match row.
widgets::StringGrid* MakeGrid(QWidget* parent, const QString& name, int top, int dpiStep)
{
    auto* grid = new widgets::StringGrid(parent);
    grid->setObjectName(name);
    grid->setGeometry(4, top, 369, 173 + 4 * dpiStep);
    grid->SetColCount(core::PlayerListColumns);
    grid->SetFixedRows(0);
    grid->SetRowCount(kDesignedRows);
    grid->UseSmallFace();
    grid->SetRowSelect(true);
    grid->SetRow(0);
    grid->SetDefaultRowHeight(16 + 7 * dpiStep);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A date takes at least its width in the grid's face.
    const int date = QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("00.00.0000")) + 4;
    // The array holds six widths, one for each list column, so the loop below relies on there
    // being six. The date column is the larger of its designed width and the measured date. At
    // step 1 that is max(68, measured width + 4).
    const int widths[] = {110,
                          110,
                          std::max(58 + 10 * dpiStep, date),
                          44 + 10 * dpiStep,
                          History::TourColumnWidth(History::kLeastRows),
                          64};
    for (int col = 0; col < core::PlayerListColumns; ++col)
        grid->SetColWidths(col, widths[col]);
    return grid;
}

} // namespace

// Half 1 is built, then the bevel at x 382 in the gap between the halves, then half 2. The panel
// at the bottom shows its text in dark red at 15 pixels.
TourHistoryTab::TourHistoryTab(const services::Services& main) : m_main(main)
{
    setObjectName("TabSheet3");
    CreateHalf(1);
    Bevel = new QFrame(this);
    Bevel->setObjectName("Bevel");
    Bevel->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    Bevel->setGeometry(382, 0, 2, 409);
    CreateHalf(2);
    TourPanel = new QLabel(this);
    TourPanel->setObjectName("TourPanel");
    TourPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    TourPanel->setGeometry(4, 414, 757, 33);
    TourPanel->setAlignment(Qt::AlignCenter);
    QFont font = TourPanel->font();
    font.setPixelSize(15);
    TourPanel->setFont(font);
    QPalette palette = TourPanel->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    TourPanel->setPalette(palette);
}

// The widgets are built into locals, then stored in the members of side 1 or, for any other value,
// side 2. Only 1 and 2 are meant.
void TourHistoryTab::CreateHalf(int side)
{
    const int d = m_main.State().DpiStep;
    const QString n = QString::number(side);
    auto* half = new QWidget(this);
    half->setObjectName("Parent" + n + "Panel3");
    half->setGeometry(side == 1 ? 0 : 388, 0, kHalfWidth, 416);
    QLabel* tourLabel = widgets::PlacedLabel(half, "Tour" + n + "Label", QPoint(4, 4), true);
    widgets::StringGrid* tourGrid = MakeGrid(half, "Tour" + n + "Grid", 19, d);
    QLabel* countryLabel = widgets::PlacedLabel(half, "Strana" + n + "Label", QPoint(4, 210), true);
    widgets::StringGrid* countryGrid = MakeGrid(half, "Country" + n + "Grid", 225, d);
    (side == 1 ? Parent1Panel3 : Parent2Panel3) = half;
    (side == 1 ? Tour1Label : Tour2Label) = tourLabel;
    (side == 1 ? Tour1Grid : Tour2Grid) = tourGrid;
    (side == 1 ? Strana1Label : Strana2Label) = countryLabel;
    (side == 1 ? Country1Grid : Country2Grid) = countryGrid;
}

void TourHistoryTab::SetCaptions()
{
    // The caption is made without a tournament, so the country labels show no country until Fill
    // finds one.
    const QString country = History::CountryCaption(m_main.Text(567), std::nullopt);
    for (QLabel* label : {Strana1Label, Strana2Label})
        widgets::SetText(label, country);
    for (QLabel* label : {Tour1Label, Tour2Label})
        widgets::SetText(label, m_main.Text(568));
}

core::TourHistory::FoundTour TourHistoryTab::Fill(db::Connection& connection, int player1Id,
                                                  int player2Id)
{
    const services::MainWindowState& state = m_main.State();
    // The captions are reset first, so a Fill that finds no tournament leaves no country from an
    // earlier run.
    SetCaptions();
    // Each side's lists mark the name of the player of that side.
    PlayerListPainter(m_main, state.PairPlayer1).Attach(*Tour1Grid);
    PlayerListPainter(m_main, state.PairPlayer1).Attach(*Country1Grid);
    PlayerListPainter(m_main, state.PairPlayer2).Attach(*Tour2Grid);
    PlayerListPainter(m_main, state.PairPlayer2).Attach(*Country2Grid);

    // One data set serves every query below. Each OpenQuery replaces the previous result, so each
    // read must finish before the next query opens.
    db::DataSet rows(&connection);
    db::OpenQuery(rows, History::TourByNameQuery(state.TodayTourName));
    const std::optional<History::FoundTour> tour = History::ReadFoundTour(rows);
    widgets::SetShownText(TourPanel,
                          History::PanelCaption(state.TodayTourName, tour, state.TodayRoundName));
    // The tournament name is always written to the panel, but without a found tournament Fill
    // returns a value-initialized FoundTour and does not touch the grids.
    if (!tour)
        return {};
    for (QLabel* label : {Strana1Label, Strana2Label})
        widgets::SetText(label, History::CountryCaption(m_main.Text(567), tour));

    // The chain is read on the same data set, after the tournament row has been read.
    const core::TourDetails::EditionChain chain =
        core::TourDetails::TournamentEditionChain(tour->Id, rows, History::kEditions);
    const struct
    {
        int playerId;
        widgets::StringGrid* editions;
        widgets::StringGrid* country;
    } sides[] = {{player1Id, Tour1Grid, Country1Grid}, {player2Id, Tour2Grid, Country2Grid}};
    for (const auto& side : sides) {
        core::PlayerMatchList matches;
        // When no query is made, the list stays empty and the grid still gets the rows ListRows
        // gives for zero matches.
        if (const auto query = History::EditionMatchQuery(side.playerId, chain)) {
            db::OpenQuery(rows, *query);
            matches = core::ReadPlayerMatches(rows);
        }
        ShowMatches(side.editions, matches, History::ListRows(int(matches.size())));
    }
    for (const auto& side : sides) {
        // The country lists take a second argument, kCountryRows, in their row count.
        db::OpenQuery(rows, History::CountryMatchQuery(side.playerId, tour->Country));
        const core::PlayerMatchList matches = core::ReadPlayerMatches(rows);
        ShowMatches(side.country, matches,
                    History::ListRows(int(matches.size()), History::kCountryRows));
    }
    return *tour;
}

void TourHistoryTab::ShowMatches(widgets::StringGrid* grid, const core::PlayerMatchList& matches,
                                 int rows)
{
    // All cell writes happen between BeginUpdate and EndUpdate, so the grid redraws once.
    grid->BeginUpdate();
    grid->SetRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        // Rows past the last match get an empty row, which blanks any earlier content. When `rows`
        // is below the match count, only the first `rows` matches show.
        const core::PlayerListRow cells = row < int(matches.size())
                                              ? core::PlayerListCells(matches[size_t(row)])
                                              : core::PlayerListRow{};
        for (int col = 0; col < core::PlayerListColumns; ++col)
            grid->SetCells(col, row, cells[size_t(col)]);
    }
    // The tour column width depends on the row count just set, so it is set again for each list.
    grid->SetColWidths(core::ListTour, core::TourHistory::TourColumnWidth(rows));
    grid->EndUpdate();
}

} // namespace headtohead
