/*
 * Fills the odds window's four-column grid from the lines of a match's odds file and marks each
 * player's best odds. FillGrid reads every line into an OddsRow, turning server time into local
 * time with a zone looked up once, and writes the rows from grid row 1. It then turns the indexes
 * from FindBestOdds into grid rows. GridCellLook uses those rows to colour the header, the two
 * marked cells and the selected row.
 */
#include "live/Odds.h"

#include "core/MatchFiles.h"
#include "core/OddsLines.h"
#include "core/ServerTime.h"
#include "platform/Clock.h"
#include "services/Services.h"
#include "widgets/StringGrid.h"

namespace {

// The odds window's folder on the server, its caption and not-found text entries, and the settings
// names of its place.
constexpr live::MatchFileForm::Kind kOdds{"/odds/", 630, 634, "OddsX", "OddsY"};
constexpr int kColWidth = 111;

} // namespace

// The grid starts with twelve rows; FillGrid later sets the count to the rows read plus the
// header.
TOddsForm::TOddsForm(services::Services& owner)
    : MatchFileForm(owner, kOdds, QSize(588, 342), QSize(577, 214))
{
    setObjectName("OddsForm");
    Grid->SetColCount(4);
    Grid->SetRowCount(12);
    Grid->OnCellLook = [this](int col, int row, bool selected) {
        return GridCellLook(col, row, selected);
    };
}

void TOddsForm::LoadOdds(bool fromToday)
{
    FetchMatchFile(fromToday);
}

void TOddsForm::PrepareGrid()
{
    Grid->BeginUpdate();
    for (int row = 0; row < Grid->RowCount(); ++row)
        for (int col = 0; col < Grid->ColCount(); ++col)
            Grid->SetCells(col, row, QString());
    // Header entries 636 to 639 name the four columns, each 111 pixels wide. Both best rows are
    // reset, so no cell stays marked from the previous match.
    for (int col = 0; col < 4; ++col) {
        Grid->SetCells(col, 0, m_main.Text(636 + col));
        Grid->SetColWidths(col, kColWidth);
    }
    Grid->EndUpdate();
    BestOddsRow1 = -1;
    BestOddsRow2 = -1;
}

int TOddsForm::FillGrid(const QStringList& lines, bool swapped)
{
    // A line that can't be read is left out; the others still show.
    std::vector<core::OddsRow> rows;
    rows.reserve(lines.size());
    // The zone is looked up once for the whole file, not for every line.
    const QTimeZone zone = platform::Clock::LocalZone();
    const int tzHours = m_main.State().Tz;
    const core::ToLocalTime toLocal = [&zone, tzHours](const QString& stamp) {
        return core::ServerTimeToLocal(stamp, zone, tzHours);
    };
    for (const QString& line : lines)
        if (std::optional<core::OddsRow> row = core::ReadOddsLine(line, swapped, toLocal))
            rows.push_back(std::move(*row));

    Grid->BeginUpdate();
    Grid->SetRowCount(int(rows.size()) + 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        const core::OddsRow& row = rows[i];
        Grid->SetCells(0, i + 1, row.Date);
        Grid->SetCells(1, i + 1, row.Time);
        Grid->SetCells(2, i + 1, core::CellText(row.Odds1));
        Grid->SetCells(3, i + 1, core::CellText(row.Odds2));
    }
    Grid->EndUpdate();
    const core::BestOdds best = core::FindBestOdds(rows);
    // FindBestOdds counts from the first row read, and the grid counts from its header: a best at
    // index 0 is marked on grid row 1, and -1 stays -1.
    BestOddsRow1 = best.Row1 < 0 ? -1 : best.Row1 + 1;
    BestOddsRow2 = best.Row2 < 0 ? -1 : best.Row2 + 1;
    return int(rows.size());
}

widgets::GridCellLook TOddsForm::GridCellLook(int col, int row, bool selected) const
{
    widgets::GridCellLook look;
    look.Text = Grid->Cells(col, row);
    if (row == 0)
        look.Fill = kHeaderFill;
    else if ((col == 2 && row == BestOddsRow1) || (col == 3 && row == BestOddsRow2))
        look.Fill = kBestFill;
    // A selected row is filled with the cursor colour only when contrast is on; it always gets the
    // cursor outline.
    if (selected) {
        if (ContrastCursor()) {
            look.Fill = CursorColor();
            look.TextColor = Qt::white;
        }
        look.Outline = CursorColor();
    }
    // Every cell ends with an edge in the palette's button colour.
    look.RightEdge = palette().color(QPalette::Button);
    return look;
}
