/*
 * Builds a one-sheet workbook from the shown grid. It sets fixed column widths and text formats,
 * writes a header row of language texts, then writes one row per match record. Each row's values
 * and fills are computed from the view state and the colour settings. Fills turns setting values
 * into RGB fills, and Frame gives every cell its borders. Each record's result is split before any
 * of its cells are set. A result that cannot be split throws partway through the sheet, and then
 * no workbook is returned.
 */
#include "core/ViewExport.h"

#include "core/ListedName.h"
#include "core/ResultParsers.h"

#include <array>

namespace core {

namespace {

using platform::BorderLine;
using platform::CellFormat;

constexpr int kColumnCount = 11;
// The header of column c is language text 85 + c, so texts 85 to 95.
constexpr int kFirstHeaderText = 85;
constexpr unsigned kHeaderFill = 0x00CED1;
// Marks a date cell that shows the tournament's start because the match itself has no date.
constexpr unsigned kTourStartFill = 0xDCDCDC;

struct ColumnLook
{
    double width;
    bool text; // number format "@"
};
// The text columns are the date, the result, the frame total, the difference and the three odds.
constexpr std::array<ColumnLook, kColumnCount> kColumns = {{
    {18, false},
    {18, false},
    {35, false},
    {9.2, true},
    {12, false},
    {8, true},
    {5, true},
    {5, true},
    {5, true},
    {5, true},
    {5, true},
}};

// The borders of a cell: the table's outer edge medium, the lines inside thin.
void Frame(CellFormat& format, int col, BorderLine bottom)
{
    format.Bottom = bottom;
    // Only column 0 gets a left line. The top line is set by the caller for the header row only;
    // each row's bottom line serves as the next row's top.
    format.Right = col == kColumnCount - 1 ? BorderLine::Medium : BorderLine::Thin;
    if (col == 0)
        format.Left = BorderLine::Medium;
    if (kColumns[col].text)
        format.NumberFormat = QStringLiteral("@");
}

// The fills of the data cells from the colour settings; a round or category without a
// colour, or a setting that is no colour, gives none.
class Fills
{
  public:
    Fills(const ViewState& viewState, const MainSettings& settings)
        : view(viewState), colours(settings)
    {
    }

    std::optional<unsigned> Round(int roundId) const
    {
        // Round ids count from 1 into RoundColors; id 0 or an id beyond the list gives no fill.
        if (roundId < 1 || roundId > int(colours.RoundColors.size()))
            return std::nullopt;
        return RgbFromSetting(colours.RoundColors[roundId - 1]);
    }

    std::optional<unsigned> Category(const QString& rank) const
    {
        const int rankColours[] = {colours.Rang0Col, colours.Rang1Col, colours.Rang2Col,
                                   colours.Rang3Col};
        bool ok = false;
        const int category = rank.toInt(&ok);
        // The rank must read as an integer from 0 to 3; empty text or any other value gives no
        // fill.
        if (!ok || category < 0 || category > 3)
            return std::nullopt;
        return RgbFromSetting(rankColours[category]);
    }

    // The colour of a name of a decided match: the focused player's win or loss in the
    // player view, each player of the pair in the head-to-head view.
    std::optional<unsigned> Name(const QString& name, bool player1Column) const
    {
        // In the player view the column, not the player, picks the colour: the focused player in
        // the first column gets the win colour, in the second the loss colour.
        if (view.ViewMode == PlayerViewMode && IsListedName(name, view.FocusedPlayer))
            return RgbFromSetting(player1Column ? colours.WinCol : colours.LoseCol);
        if (view.ViewMode == HeadToHeadViewMode && IsListedName(name, view.PairPlayer1))
            return RgbFromSetting(colours.Pla1Col);
        if (view.ViewMode == HeadToHeadViewMode && IsListedName(name, view.PairPlayer2))
            return RgbFromSetting(colours.Pla2Col);
        return std::nullopt;
    }

  private:
    const ViewState& view;
    const MainSettings& colours;
};

} // namespace

std::optional<unsigned> RgbFromSetting(int value)
{
    // Negative values and values above 24 bits give nothing.
    if (value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    const unsigned v = unsigned(value);
    // Swaps the red and blue bytes: a stored 0x0000FF becomes 0xFF0000.
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

platform::Workbook ViewWorkbook(const ViewState& view, const MainSettings& colours,
                                const LanguageTable& texts, const std::vector<MatchRecord>& records)
{
    const Fills fill(view, colours);
    platform::Worksheet sheet;
    sheet.Name = QStringLiteral("Torvale");
    for (const ColumnLook& column : kColumns)
        sheet.Columns.push_back({column.width, column.text ? QStringLiteral("@") : QString()});

    for (int col = 0; col < kColumnCount; ++col) {
        platform::Cell& cell = sheet.At(0, col);
        cell.Value = texts[kFirstHeaderText + col];
        cell.Format.Fill = kHeaderFill;
        cell.Format.Top = BorderLine::Medium;
        Frame(cell.Format, col, BorderLine::Double);
    }

    const QString& reference = view.ReferencePlayer();
    for (size_t r = 0; r < records.size(); ++r) {
        const MatchRecord& record = records[r];
        int left = 0;
        int right = 0;
        // left and right receive the two frame counts of the result.
        SplitFrameScore(record.ResultG, left, right);
        const QString difference = MatchGridFill::FrameDifference(
            view.ViewMode, IsListedName(record.Player1Name, reference), left, right);
        // A difference of "0" marks an undecided match, whose names get no fill.
        const bool decided = difference != QLatin1String("0");
        const bool dateMissing = record.DateG.isEmpty();

        const std::array<QString, kColumnCount> values = {
            record.Player1Name,
            record.Player2Name,
            record.TourName,
            dateMissing ? record.TourStartDate : record.DateG,
            record.RoundName,
            record.ResultG,
            QString::number(qint64(left) + right),
            difference,
            MatchGridFill::OddsText(record.Odd1),
            MatchGridFill::OddsText(record.OddX),
            MatchGridFill::OddsText(record.Odd2),
        };
        // Only the first five columns can have a fill; the remaining six elements are
        // value-initialised to no fill.
        const std::array<std::optional<unsigned>, kColumnCount> fills = {
            decided ? fill.Name(record.Player1Name, true) : std::nullopt,
            decided ? fill.Name(record.Player2Name, false) : std::nullopt,
            fill.Category(record.TourRank),
            dateMissing ? std::optional(kTourStartFill) : std::nullopt,
            fill.Round(record.RoundId),
        };
        // The last data row closes the table with a medium bottom line. With no records, the
        // header's double line stays the bottom.
        const bool last = r + 1 == records.size();
        for (int col = 0; col < kColumnCount; ++col) {
            platform::Cell& cell = sheet.At(int(r) + 1, col);
            cell.Value = values[col];
            cell.Format.Fill = fills[col];
            Frame(cell.Format, col, last ? BorderLine::Medium : BorderLine::Thin);
        }
    }

    platform::Workbook book;
    book.Sheets.push_back(std::move(sheet));
    return book;
}

} // namespace core
