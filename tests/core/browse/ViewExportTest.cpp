/*
 * Tests core::ViewWorkbook, which turns a view's match list into a workbook with a single sheet.
 * It checks the name fills per view mode, that every cell holds the grid's text as a string, the
 * column widths, number formats and borders, and the error raised on an unsplittable result. It
 * also checks core::RgbFromSetting. Helpers build colour settings, header texts, matches and view
 * states, and Export unwraps the one sheet.
 */
#include "core/ViewExport.h"

#include "core/ResultParsers.h"
#include "platform/Convert.h"
#include "support/DecimalSeparator.h"

#include <gtest/gtest.h>

namespace {

using platform::BorderLine;
using Fill = std::optional<unsigned>;

const QString kAnn = QStringLiteral("Ann");
const QString kBob = QStringLiteral("Bob");
const QString kCid = QStringLiteral("Cid");

// Stored as 0x00BBGGRR; each one's RGB value below.
core::MainSettings Colours()
{
    core::MainSettings s;
    s.WinCol = 0x0000FF;  // red
    s.LoseCol = 0x00FF00; // green
    s.Pla1Col = 0xFF0000; // blue
    s.Pla2Col = 0x123456;
    s.Rang0Col = 0x000001;
    s.Rang1Col = 0x000002;
    s.Rang2Col = 0x0080FF;
    // RgbFromSetting turns -1 into no fill, so category 3 tournaments get no tour colour.
    s.Rang3Col = -1; // no plain colour
    // Round i+1 is stored as (i+1) in the blue byte, which becomes the low byte in RGB. Round 17
    // uses index 16, stored as 0x110000, which exports as 0x000011.
    for (int i = 0; i < 19; ++i)
        s.RoundColors[i] = 0x010000 * (i + 1);
    return s;
}
// The Colours values with their red and blue bytes swapped, as the export writes them.
constexpr unsigned kWin = 0xFF0000;
constexpr unsigned kLose = 0x00FF00;
constexpr unsigned kPla1 = 0x0000FF;
constexpr unsigned kPla2 = 0x563412;

// Sets texts 85 to 95 to "H85" through "H95", one caption for each of the eleven header cells.
core::LanguageTable Texts()
{
    core::LanguageTable texts;
    for (int n = 85; n <= 95; ++n)
        texts.Set(n, QStringLiteral("H%1").arg(n));
    return texts;
}

core::MatchRecord Match(const QString& winner, const QString& loser, const QString& result)
{
    // The winner is listed first and the result is written from the winner's side. Round 17 and
    // tour rank "2" are fixed so the fills are predictable.
    core::MatchRecord r;
    r.Player1Name = winner;
    r.Player2Name = loser;
    r.ResultG = result;
    r.DateG = QStringLiteral("12.09.2024");
    r.RoundId = 17;
    r.RoundName = QStringLiteral("1/4");
    r.TourName = QStringLiteral("Spring Open");
    r.TourRank = QStringLiteral("2");
    r.TourStartDate = QStringLiteral("10.09.2024");
    return r;
}

core::ViewState View(int mode, const QString& focused, const QString& pair1 = QString(),
                     const QString& pair2 = QString())
{
    core::ViewState view;
    view.ViewMode = mode;
    view.FocusedPlayer = focused;
    view.PairPlayer1 = pair1;
    view.PairPlayer2 = pair2;
    return view;
}

// Fails the test unless the workbook holds exactly one sheet, then returns that sheet.
platform::Worksheet Export(const core::ViewState& view, const std::vector<core::MatchRecord>& list,
                           const core::MainSettings& colours = Colours())
{
    platform::Workbook book = core::ViewWorkbook(view, colours, Texts(), list);
    EXPECT_EQ(book.Sheets.size(), 1u);
    return book.Sheets.at(0);
}

// The name fills and the difference of each data row.
struct RowLook
{
    Fill player1;
    Fill player2;
    QString difference;
    bool operator==(const RowLook&) const = default;
};
// Lets gtest print a failing row readably: fills in hex, or "-" when absent, followed by the
// difference text.
void PrintTo(const RowLook& row, std::ostream* out)
{
    auto fill = [](const Fill& f) { return f ? QString::number(*f, 16) : QStringLiteral("-"); };
    *out << fill(row.player1).toStdString() << ' ' << fill(row.player2).toStdString() << ' '
         << row.difference.toStdString();
}
// Starts at row 1 to skip the header. Reads the fills of columns 0 and 1, the two names, and the
// text of column 7, the frame difference.
std::vector<RowLook> Looks(const platform::Worksheet& sheet)
{
    std::vector<RowLook> looks;
    for (int row = 1; row < int(sheet.Rows.size()); ++row)
        looks.push_back(
            {sheet.At(row, 0).Format.Fill, sheet.At(row, 1).Format.Fill, sheet.At(row, 7).Text()});
    return looks;
}

TEST(ViewExport, NameFillsFollowTheViewAndSkipUndecidedMatches)
{
    const std::vector<core::MatchRecord> list = {
        Match(kBob, kAnn, "6-3"), // Ann lost 3-6
        Match(kAnn, kBob, "6-3"),
        Match(kAnn, kCid, "w/o"),
        Match(kCid, kBob, "4-1 ret."),
    };
    struct Case
    {
        const char* view;
        core::ViewState state;
        std::vector<RowLook> rows;
    };
    // In player view only the focused player's name is filled: with the win colour when listed
    // first and the lose colour when second. In head-to-head, PairPlayer1's name takes Pla1Col and
    // PairPlayer2's takes Pla2Col wherever they appear, so only Bob is coloured in Cid's row. The
    // walkover row stays plain in every view.
    const Case cases[] = {
        // The names left in the state by earlier views colour nothing here.
        {"tournament",
         View(core::TourViewMode, kAnn, kAnn, kBob),
         {{{}, {}, "+3"}, {{}, {}, "+3"}, {{}, {}, "0"}, {{}, {}, "+3"}}},
        {"player",
         View(core::PlayerViewMode, kAnn, kBob, kCid),
         {{{}, kLose, "+3"}, {kWin, {}, "-3"}, {{}, {}, "0"}, {{}, {}, "+3"}}},
        {"head-to-head",
         View(core::HeadToHeadViewMode, kCid, kAnn, kBob),
         {{kPla2, kPla1, "+3"}, {kPla1, kPla2, "-3"}, {{}, {}, "0"}, {{}, kPla2, "+3"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Looks(Export(c.state, list)), c.rows) << c.view;

        // The difference is the grid's.
        core::MatchGridFill grid({core::CountFramesPlayed, core::SplitFrameScore}, c.state.ViewMode,
                                 c.state.ReferencePlayer(), QDate(2025, 5, 15));
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(grid.FillRow(list[i]).Cells[core::ColFrameDiff], c.rows[i].difference)
                << c.view << " row " << i + 1;
    }
}

TEST(ViewExport, CellsHoldTheGridsTextsAsTexts)
{
    // Holds the decimal separator at a comma for this test, so the odds print as "1,5" and,
    // rounded to two decimals, "12,35". An odd of 0 prints as an empty cell.
    const testsupport::DecimalSeparatorScope comma(',');
    core::MatchRecord undated = Match("=1+1", kBob, "4-1 ret.");
    undated.DateG.clear();
    undated.Odd1 = 1.5;
    undated.OddX = 0;
    undated.Odd2 = 12.345;
    core::MatchRecord walkover = Match(kAnn, kBob, "w/o");
    walkover.RoundId = 20; // no such round
    walkover.TourRank = QStringLiteral("7");
    core::MatchRecord unranked = Match(kAnn, kBob, "5-4");
    unranked.RoundId = 19;
    unranked.TourRank = QStringLiteral("3"); // its colour setting is no colour
    core::MatchRecord noRank = Match(kAnn, kBob, "5-4");
    noRank.TourRank.clear();
    noRank.RoundId = 0;

    const platform::Worksheet sheet =
        Export(View(core::TourViewMode, QString()), {undated, walkover, unranked, noRank});

    struct Expected
    {
        QStringList texts;
        Fill tour, date, round;
    };
    // Row 1 has no date, so it shows the tour start and the date cell is filled grey. Its rank "2"
    // fills the tour cell with 0x0080FF read as RGB 0xFF8000. Row 2's rank 7 and round 20 have no
    // colour setting, and its walkover gives 0 frames and a 0 difference. Row 3's round 19 fills
    // 0x000013. Row 4's empty rank and round 0 leave every cell unfilled.
    const Expected rows[] = {
        {{"=1+1", "Bob", "Spring Open", "10.09.2024", "1/4", "4-1 ret.", "5", "+3", "1,5", "",
          "12,35"},
         0xFF8000,
         0xDCDCDC,
         0x000011},
        {{"Ann", "Bob", "Spring Open", "12.09.2024", "1/4", "w/o", "0", "0", "", "", ""},
         {},
         {},
         {}},
        {{"Ann", "Bob", "Spring Open", "12.09.2024", "1/4", "5-4", "9", "+1", "", "", ""},
         {},
         {},
         0x000013},
        {{"Ann", "Bob", "Spring Open", "12.09.2024", "1/4", "5-4", "9", "+1", "", "", ""},
         {},
         {},
         {}},
    };
    for (int r = 0; r < 4; ++r) {
        QStringList texts;
        for (int col = 0; col < 11; ++col) {
            const platform::Cell& cell = sheet.At(r + 1, col);
            // Even "=1+1" and the counts are stored as strings, so a spreadsheet shows them as
            // typed rather than evaluating or reformatting them.
            EXPECT_TRUE(std::holds_alternative<QString>(cell.Value)) << "row " << r + 1;
            texts << cell.Text();
        }
        EXPECT_EQ(texts, rows[r].texts) << "row " << r + 1;
        EXPECT_EQ(sheet.At(r + 1, 2).Format.Fill, rows[r].tour) << "row " << r + 1;
        EXPECT_EQ(sheet.At(r + 1, 3).Format.Fill, rows[r].date) << "row " << r + 1;
        EXPECT_EQ(sheet.At(r + 1, 4).Format.Fill, rows[r].round) << "row " << r + 1;
        // The result, count and odds columns never carry a fill.
        for (int col = 5; col < 11; ++col)
            EXPECT_FALSE(sheet.At(r + 1, col).Format.Fill) << "row " << r + 1 << " col " << col;
    }
}

TEST(ViewExport, TheTableIsFramedAndTheHeaderUnderlinedTwice)
{
    // "@" is the text number format, used on the date column and on columns 5 to 10. The other
    // columns keep the default.
    const QStringList textColumns = {"", "", "", "@", "", "@", "@", "@", "@", "@", "@"};
    const double widths[] = {18, 18, 35, 9.2, 12, 8, 5, 5, 5, 5, 5};
    // One record covers the case where the only data row is also the last, which must take the
    // medium bottom border.
    for (int records : {1, 3}) {
        const std::vector<core::MatchRecord> list(records, Match(kAnn, kBob, "4-2"));
        const platform::Worksheet sheet = Export(View(core::PlayerViewMode, kAnn), list);
        SCOPED_TRACE(records);
        EXPECT_EQ(sheet.Name, "Torvale");
        ASSERT_EQ(sheet.Rows.size(), size_t(records + 1));
        ASSERT_EQ(sheet.Columns.size(), 11u);
        for (int col = 0; col < 11; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(sheet.Columns[col].Width, widths[col]);
            EXPECT_EQ(sheet.Columns[col].NumberFormat, textColumns[col]);
            // The table's outer edge is medium. Inside, only each cell's right border draws a
            // vertical line, so the left border is set only on column 0.
            const BorderLine right = col == 10 ? BorderLine::Medium : BorderLine::Thin;
            const BorderLine left = col == 0 ? BorderLine::Medium : BorderLine::None;

            const platform::CellFormat& header = sheet.At(0, col).Format;
            EXPECT_EQ(sheet.At(0, col).Text(), QStringLiteral("H%1").arg(85 + col));
            EXPECT_EQ(header.Fill, 0x00CED1u);
            EXPECT_EQ(header.Top, BorderLine::Medium);
            EXPECT_EQ(header.Bottom, BorderLine::Double);
            EXPECT_EQ(header.Right, right);
            EXPECT_EQ(header.Left, left);
            EXPECT_EQ(header.NumberFormat, textColumns[col]);

            for (int row = 1; row <= records; ++row) {
                const platform::CellFormat& data = sheet.At(row, col).Format;
                EXPECT_EQ(data.Top, BorderLine::None);
                // Data rows separate with thin lines, and the last closes the frame with a medium
                // one.
                EXPECT_EQ(data.Bottom, row == records ? BorderLine::Medium : BorderLine::Thin)
                    << "row " << row;
                EXPECT_EQ(data.Right, right);
                EXPECT_EQ(data.Left, left);
                EXPECT_EQ(data.NumberFormat, textColumns[col]);
            }
        }
    }
}

TEST(ViewExport, AResultThatCannotBeSplitExportsNothing)
{
    // "4-x" cannot be split into frames, so the whole export throws platform::ConvertError instead
    // of writing a partial sheet.
    EXPECT_THROW(Export(View(core::PlayerViewMode, kAnn), {Match(kAnn, kBob, "4-x")}),
                 platform::ConvertError);
}

TEST(ViewExport, StoredColoursBecomeRgb)
{
    // Conversion swaps the red and blue bytes. 0 is a real colour (black), while -1 and anything
    // above 0xFFFFFF give no fill.
    const std::pair<int, Fill> cases[] = {
        {0x0000FF, 0xFF0000}, {0x123456, 0x563412}, {0, 0}, {0xFFFFFF, 0xFFFFFF}, {-1, {}},
        {0x1000000, {}},
    };
    for (const auto& [stored, rgb] : cases)
        EXPECT_EQ(core::RgbFromSetting(stored), rgb) << std::hex << stored;
}

} // namespace
