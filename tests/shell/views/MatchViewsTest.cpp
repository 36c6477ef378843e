// The three match views: their rows, headers, boards and filters.
#include "ViewFixture.h"

#include "core/ListedName.h"
#include "core/MatchGridFill.h"
#include "support/PaintedTexts.h"
#include "widgets/Colors.h"
#include "widgets/Dialogs.h"
#include "widgets/Display.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace viewtest {

namespace {

// The upper display's cells come first and the lower display's cells after them, so a board reads
// as wins followed by losses.
QStringList BoardValue(const widgets::TBoard* board)
{
    return board->UpperDisplay()->Cells() + board->LowerDisplay()->Cells();
}

// Each count is laid out as three display cells, wins first and losses second, to match
// BoardValue's order.
QStringList Expected(int wins, int losses)
{
    return widgets::DisplayCells(wins, 3) + widgets::DisplayCells(losses, 3);
}

} // namespace

// The player view fills every column of each match row, sets NoteKey to the player's id and lays
// out a single card. The second card's labels stay hidden.
TEST_F(ViewsTest, PlayerViewListsHisMatchesNewestFirstWithTheirMarkers)
{
    StartForm();
    ShowPlayer(kAnn);
    EXPECT_EQ(form->ViewMode, core::PlayerViewMode);
    EXPECT_EQ(form->NoteKey, Ann);
    // By match date; the match without a date comes last.
    EXPECT_EQ(Column(5), (QStringList{"5-2", "w/o", "10-9", "6-2 ret.", "4-0", "5-1", "5-4"}));

    // Row 1 is read across all MatchGridColumnCount columns to check the whole record at once.
    QStringList row1;
    for (int col = 0; col < core::MatchGridColumnCount; ++col)
        row1 << form->GridPanel().Grid->Cells(col, 1);
    EXPECT_EQ(row1, (QStringList{kAnn, kBob, "Spring Open2", "15.09.2024g", "Round 19", "5-2", "7",
                                 "-3", "1,5", "4", "2,75", "*", "10", "(56) 72-15, 60-1"}));
    // Column 7 holds a signed frame difference. "0" in row 2 is the walk-over, which has no
    // frames.
    EXPECT_EQ(Column(7), (QStringList{"-3", "0", "+1", "-4", "-4", "+4", "-1"}));
    EXPECT_EQ(Column(6)[3], "8"); // what follows "ret." is not counted
    EXPECT_EQ(Column(3)[6], "01.11.2018t");
    EXPECT_EQ(Column(2)[6], "Old Masters1");
    EXPECT_EQ(Column(8)[1], "");
    // The header row holds texts from LanguageTable, not data.
    EXPECT_EQ(form->GridPanel().Grid->Cells(0, 0), form->LanguageTable[85]);
    EXPECT_EQ(form->GridPanel().Grid->Cells(11, 0), form->LanguageTable[96]);

    EXPECT_EQ(form->Header().Label1->text(), kAnn);
    EXPECT_EQ(form->Header().Label2->text(), form->LanguageTable[61]);
    EXPECT_EQ(form->Header().Label3->text(), "04.03.1990");
    EXPECT_EQ(form->Header().Label5->text(), "ENG");
    EXPECT_EQ(form->Header().RankLabel2->text(), "5");
    // Label5 sits 4 pixels to the right of Label6's right edge, so its x follows Label6's width.
    EXPECT_EQ(form->Header().Label5->x(),
              form->Header().Label6->x() + form->Header().Label6->width() + 4);
    EXPECT_EQ(form->Header().Label5->y(), 114);
    EXPECT_EQ(form->Header().Flag1Image->pos(), QPoint(98, 112));
    EXPECT_TRUE(form->Header().Label1->isVisible());
    // Label8 and Flag2Image belong to the second card, which only the head-to-head view shows.
    EXPECT_FALSE(form->Header().Label8->isVisible());
    EXPECT_FALSE(form->Header().Flag2Image->isVisible());
    EXPECT_TRUE(form->GridPanel().Panel1->isVisible());
}

// Boards count each match from the reference player's side. The season boards run from the newest
// season back, five of them, and the match count board shows the total in four cells.
TEST_F(ViewsTest, BoardsCountFromTheReferencePlayersSide)
{
    StartForm();
    ShowPlayer(kAnn);
    // Seven matches give 4 wins and 2 losses, because the walk-over is left out of this board.
    EXPECT_EQ(BoardValue(form->Boards.AllBoard), Expected(4, 2)); // the walk-over is no decision
    const QStringList captions{"2024/25", "2023/24", "2022/23", "2021/22", "2020/21"};
    // Each pair holds wins and losses for one season board, in the same order as the captions.
    const int seasons[5][2] = {{1, 0}, {2, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(form->Boards.SeasonBoards[k]->Caption(), captions[k]);
        EXPECT_EQ(BoardValue(form->Boards.SeasonBoards[k]), Expected(seasons[k][0], seasons[k][1]));
    }
    EXPECT_EQ(BoardValue(form->Boards.QuarterFinalBoard),
              Expected(2, 0)); // the walk-over counts here
    EXPECT_EQ(BoardValue(form->Boards.SemiFinalBoard), Expected(0, 1));
    EXPECT_EQ(BoardValue(form->Boards.FinalBoard), Expected(2, 0));
    EXPECT_EQ(BoardValue(form->Boards.WorldChampionshipBoard), Expected(1, 1));
    EXPECT_EQ(BoardValue(form->Boards.DeciderBoard), Expected(1, 1));
    // The match count includes every match: 7, laid out in four cells.
    EXPECT_EQ(form->Boards.MatchCountBoard->Display()->Cells(), widgets::DisplayCells(7, 4));
    EXPECT_TRUE(form->Boards.AllBoard->isVisible());

    // Head to head, from the side of the first player of the pair.
    form->PairPlayer1 = kBob;
    // With Bob as the first player, the same two matches read from his side: 0 wins, 2 losses. The
    // frame differences flip sign, so Ann's "-3" and "-4" become "+3" and "+4".
    form->PairPlayer2 = kAnn;
    form->ShowHeadToHeadView();
    EXPECT_EQ(BoardValue(form->Boards.AllBoard), Expected(0, 2));
    EXPECT_EQ(BoardValue(form->Boards.FinalBoard), Expected(0, 2));
    EXPECT_EQ(Column(7), (QStringList{"+3", "+4"}));
}

// Each case resets the filter, changes one part of it and shows Ann's list again. The result
// column then tells which of her seven matches pass. The expected sets follow from the ranks,
// countries and categories set in the SQL below.
TEST_F(ViewsTest, FilterReachesTheRows)
{
    // Ann is ranked 30th; her opponents stand on the limits of the rank groups (Ed 10th, Bob
    // 25th, Dai 50th, Chen unranked), each category holds a different few of the players,
    // Ed plays at home in Scotland, Dai is English like Ann, and the earlier Spring Open
    // moves to 2022/23 so that another season holds a match.
    folder->Exec("viveded.mdb", R"(
        update players set rank_p=30, cat7=1 where id_p=1;
        update players set rank_p=25, cat1=1, cat4=1, cat9=1 where id_p=2;
        update players set cat6=1, cat9=1 where id_p=3;
        update players set rank_p=50, country_p='ENG', cat2=1, cat6=1 where id_p=4;
        update players set rank_p=10, cat0=1, cat4=1 where id_p=5;
        update players set cat8=1;
        update tours set country_t='SCO' where id_t=12;
        update tours set bdate_t='2022-09-10', edate_t='2022-09-15' where id_t=14;
        update matches set date_g='2022-09-15' where id_t_g=14;
    )");
    // rowsUnder starts from ResetState every time, so the cases do not depend on each other.
    StartForm();
    auto rowsUnder = [&](const std::function<void(core::MatchFilter&)>& change) {
        form->ActiveFilter = core::MatchFilter::ResetState();
        change(form->ActiveFilter);
        const core::MatchFilter chosen = form->ActiveFilter;
        // The filter must come through ShowPlayer unchanged, so showing a view does not reset or
        // alter it.
        ShowPlayer(kAnn, false);
        EXPECT_EQ(form->ActiveFilter, chosen);
        const QStringList rows = Column(5);
        // An empty grid still has one blank row, which Column reports as {""}. That is mapped to
        // an empty list so that cases with no rows can expect {}.
        return rows == QStringList{""} ? QStringList() : rows;
    };
    // opponent and seasonOff build change functions that set a single field, keeping each case to
    // one line.
    auto opponent = [](const char* code) {
        return [code](core::MatchFilter& f) { f.OpponentCode = code; };
    };
    auto seasonOff = [](int season) {
        return [season](core::MatchFilter& f) { f.SeasonFlags[season] = false; };
    };

    // Ann's matches, newest first: against Bob, Chen, Ed, Dai, Bob, Chen and Ed.
    const QStringList all{"5-2", "w/o", "10-9", "6-2 ret.", "4-0", "5-1", "5-4"};
    // Each case has a name for SCOPED_TRACE, a change to the filter and the expected result
    // column, newest first.
    const struct
    {
        const char* name;
        std::function<void(core::MatchFilter&)> change;
        QStringList results;
    } cases[] = {
        {"reset state", [](core::MatchFilter&) {}, all},
        {"seasons before 2019/20 off",
         seasonOff(0),
         {"5-2", "w/o", "10-9", "6-2 ret.", "4-0", "5-1"}},
        // The Border Cup starts on 1 June 2020: both of its neighbouring seasons take it.
        {"2019/20 off", seasonOff(1), {"5-2", "w/o", "10-9", "6-2 ret.", "4-0", "5-4"}},
        {"2020/21 off", seasonOff(2), {"5-2", "w/o", "10-9", "6-2 ret.", "4-0", "5-4"}},
        {"2021/22 off", seasonOff(3), all},
        {"2022/23 off", seasonOff(4), {"5-2", "w/o", "10-9", "6-2 ret.", "5-1", "5-4"}},
        {"2023/24 off", seasonOff(5), {"5-2", "w/o", "4-0", "5-1", "5-4"}},
        {"2024/25 off", seasonOff(6), {"10-9", "6-2 ret.", "4-0", "5-1", "5-4"}},
        {"every season off", [](core::MatchFilter& f) { f.SeasonFlags.fill(false); }, {}},
        {"date range: start inclusive, end exclusive, seasons ignored",
         [](core::MatchFilter& f) {
             // Every season flag is turned off, yet the two matches inside the range still show,
             // so a date range applies regardless of the seasons.
             f.SeasonFlags.fill(false);
             f.DateFrom = QDate(2024, 4, 20);
             f.DateTo = QDate(2024, 9, 10);
         },
         {"10-9", "6-2 ret."}},
        {"no World Championships",
         [](core::MatchFilter& f) { f.CategoryFlags[0] = false; },
         {"5-2", "w/o", "4-0", "5-1", "5-4"}},
        {"no qualifying rounds",
         [](core::MatchFilter& f) { f.QualifyingFlag = false; },
         {"5-2", "w/o", "10-9", "6-2 ret.", "4-0", "5-4"}},
        {"wins",
         [](core::MatchFilter& f) { f.ResultAll = false, f.ResultWin = true; },
         {"5-2", "w/o", "6-2 ret.", "4-0", "5-4"}},
        {"losses",
         [](core::MatchFilter& f) { f.ResultAll = false, f.ResultLoss = true; },
         {"10-9", "5-1"}},
        {"retired or walk-over",
         [](core::MatchFilter& f) { f.ResultAll = false, f.ResultRetired = true; },
         {"w/o", "6-2 ret."}},
        {"opponent from China", opponent("CHN"), {"w/o", "5-1"}},
        {"TP0: opponent in the top ten", opponent("TP0"), {"10-9", "5-4"}},
        {"TP1: in the top 25", opponent("TP1"), {"5-2", "10-9", "4-0", "5-4"}},
        {"TP2: in the top 50", opponent("TP2"), {"5-2", "10-9", "6-2 ret.", "4-0", "5-4"}},
        {"TP3: outside the top ten or unranked",
         opponent("TP3"),
         {"5-2", "w/o", "6-2 ret.", "4-0", "5-1"}},
        {"TP4: outside the top 25 or unranked", opponent("TP4"), {"w/o", "6-2 ret.", "5-1"}},
        {"TP5: outside the top 50 or unranked", opponent("TP5"), {"w/o", "5-1"}},
        {"TP6: ranked lower or unranked", opponent("TP6"), {"w/o", "6-2 ret.", "5-1"}},
        {"TP7: ranked higher", opponent("TP7"), {"5-2", "10-9", "4-0", "5-4"}},
        {"TP8: a home player against her", opponent("TP8"), {"5-4"}},
        {"TP9: of her country", opponent("TP9"), {"6-2 ret."}},
        // Her own categories never count: only the opponent's.
        {"CT0", opponent("CT0"), {"10-9", "5-4"}},
        {"CT1", opponent("CT1"), {"5-2", "4-0"}},
        {"CT2", opponent("CT2"), {"6-2 ret."}},
        {"CT3", opponent("CT3"), {"w/o", "5-1"}},
        {"CT4", opponent("CT4"), {"5-2", "10-9", "4-0", "5-4"}},
        {"CT5", opponent("CT5"), {}},
        {"CT6", opponent("CT6"), {"w/o", "6-2 ret.", "5-1"}},
        {"CT7", opponent("CT7"), {}},
        {"CT8", opponent("CT8"), all},
        {"CT9", opponent("CT9"), {"5-2", "w/o", "4-0", "5-1"}},
        {"held in Wales", [](core::MatchFilter& f) { f.TourCountryCode = "WAL"; }, {"5-1"}},
    };
    // SCOPED_TRACE adds the case name to any failure inside the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowsUnder(c.change), c.results);
    }

    // Unranked, she compares as rank 500.
    folder->Exec("viveded.mdb", "update players set rank_p=NULL where id_p=1");
    // Unranked, Ann compares as 500. Only unranked Chen is then lower, giving "w/o" and "5-1". Dai
    // at 50 now counts as higher, so "6-2 ret." moves into TP7.
    EXPECT_EQ(rowsUnder(opponent("TP6")), (QStringList{"w/o", "5-1"}));
    EXPECT_EQ(rowsUnder(opponent("TP7")), (QStringList{"5-2", "10-9", "6-2 ret.", "4-0", "5-4"}));
}

// The tour view lists every match of the tournament, clears FocusedPlayer and keys notes as 200000
// plus the tournament id. Prize money shows as a pound sign between RankLabel1 and RankLabel2.
TEST_F(ViewsTest, TourViewShowsTheWholeTournamentWithItsHeader)
{
    StartForm();
    ShowPlayer(kAnn);
    form->CurrentTourId = 10;
    form->ShowTourView();
    EXPECT_EQ(form->ViewMode, core::TourViewMode);
    EXPECT_EQ(form->FocusedPlayer, "");
    EXPECT_EQ(form->NoteKey, 200010);
    // PrevEditionTourId names the earlier edition of the same tournament, which PrevButton moves
    // to.
    EXPECT_EQ(form->PrevEditionTourId, 14);
    EXPECT_EQ(Column(5), (QStringList{"5-2", "w/o", "4-1"}));
    EXPECT_EQ(Column(7), (QStringList{"+3", "0", "+3"}));
    EXPECT_EQ(form->Header().Label1->text(), "Spring Open");
    EXPECT_EQ(form->Header().Label1->toolTip(), "Spring Open");
    EXPECT_EQ(form->Header().Label3->text(), "ENG");
    EXPECT_EQ(form->Header().Label5->text(), "10.09.2024 - 15.09.2024");
    EXPECT_EQ(form->Header().RankLabel2->text(), "100000");
    EXPECT_EQ(form->Header().PoundLabel->text(), QString(QChar(0xA3)));
    // The pound label starts 4 pixels after RankLabel1, and RankLabel2 starts 1 pixel after the
    // pound label, so both positions depend on the widths before them.
    EXPECT_EQ(form->Header().PoundLabel->x(),
              form->Header().RankLabel1->x() + form->Header().RankLabel1->width() + 4);
    EXPECT_EQ(form->Header().RankLabel2->x(),
              form->Header().PoundLabel->x() + form->Header().PoundLabel->width() + 1);
    EXPECT_TRUE(form->Header().PoundLabel->isVisible());
    EXPECT_TRUE(form->Context().PrevButton->isEnabled());
    // Three matches are not enough to count as a draw, so DrawButton is disabled.
    EXPECT_FALSE(form->Context().DrawButton->isEnabled()); // three matches are no draw
    EXPECT_FALSE(form->Boards.AllBoard->isVisible());
    EXPECT_TRUE(form->Boards.MatchCountBoard->isVisible());
    EXPECT_FALSE(form->GridPanel().Panel1->isVisible());

    // The previous edition has no previous one, and a prize of its own.
    form->Context().PrevButtonClick();
    // Tournament 14 has no earlier edition. The button is disabled, and calling its handler again
    // leaves CurrentTourId at 14.
    EXPECT_EQ(form->CurrentTourId, 14);
    EXPECT_FALSE(form->Context().PrevButton->isEnabled());
    EXPECT_EQ(form->Header().RankLabel2->text(), "50000");
    form->Context().PrevButtonClick();
    EXPECT_EQ(form->CurrentTourId, 14);

    // Without prize money the prize line is hidden.
    form->CurrentTourId = 11;
    // Tournament 11 has no prize money, so the pound label and both rank labels of the prize line
    // are hidden.
    form->ShowTourView();
    EXPECT_FALSE(form->Header().PoundLabel->isVisible());
    EXPECT_FALSE(form->Header().RankLabel1->isVisible());
    EXPECT_FALSE(form->Header().RankLabel2->isVisible());
}

// The head-to-head view resolves both names to ids, shows the second card and lists only the
// matches between the two players.
TEST_F(ViewsTest, HeadToHeadViewShowsBothCards)
{
    StartForm();
    form->PairPlayer1 = kAnn;
    form->PairPlayer2 = kBob;
    form->ShowHeadToHeadView();
    EXPECT_EQ(form->ViewMode, core::HeadToHeadViewMode);
    EXPECT_EQ(form->PairPlayerIds, (std::array<int, 2>{Ann, Bob}));
    EXPECT_EQ(Column(5), (QStringList{"5-2", "4-0"}));
    EXPECT_EQ(Column(7), (QStringList{"-3", "-4"}));
    EXPECT_EQ(form->Header().Label2->text(), kAnn);
    EXPECT_EQ(form->Header().Label8->text(), kBob);
    EXPECT_EQ(form->Header().Label9->text(), "08.07.1985");
    EXPECT_EQ(form->Header().Label11->text(), "IRL");
    EXPECT_EQ(form->Header().RankLabel4->text(), "30");
    EXPECT_EQ(form->Header().Flag2Image->pos(), QPoint(290, 112));
    EXPECT_FALSE(form->Header().Label1->isVisible());
    EXPECT_TRUE(form->Header().Label8->isVisible());
    EXPECT_TRUE(form->Context().Detail2Button->isEnabled());

    // The same name twice changes nothing.
    form->PairPlayer2 = kAnn;
    // With the same name on both sides the view keeps its mode and its two rows, as if nothing had
    // been asked.
    form->ShowHeadToHeadView();
    EXPECT_EQ(form->ViewMode, core::HeadToHeadViewMode);
    EXPECT_EQ(Column(5).size(), 2);

    // A name that matches no player: an empty card and an empty list.
    form->PairPlayer2 = "Nobody";
    // A name that matches no player gets id 0. The grid is left with its header and one blank row,
    // and the card shows "N/A" and "NR".
    form->ShowHeadToHeadView();
    EXPECT_EQ(form->PairPlayerIds[1], 0);
    EXPECT_EQ(form->GridPanel().Grid->RowCount(), 2);
    EXPECT_EQ(Column(0), QStringList{""});
    EXPECT_EQ(form->Header().Label9->text(), "N/A");
    EXPECT_EQ(form->Header().RankLabel4->text(), "NR");
    EXPECT_EQ(form->Boards.MatchCountBoard->Display()->Cells(), widgets::DisplayCells(0, 4));

    // A pair's name disables the comparison window.
    form->PairPlayer1 = "Al Smith/Bo Jones";
    // A pair's name, containing a slash, disables Detail2Button even though the view still opens.
    form->ShowHeadToHeadView();
    EXPECT_FALSE(form->Context().Detail2Button->isEnabled());
}

// Names of a megabyte, as an update may set them: the views lay out only what they can show,
// and the opponent's card still tells the shown player from his opponent.
TEST_F(ViewsTest, MegabyteNamesAreLaidOutOnlyAsFarAsTheyShow)
{
    // 1 << 20 is 1048576 'W' characters, appended to Ann's name and to tournament 10's name.
    const QString megabyte(1 << 20, 'W');
    folder->Exec("viveded.mdb",
                 QStringLiteral("update players set name_p = name_p || '%1' where id_p = %2; "
                                "update tours set name_t = name_t || '%1' where id_t = 10;")
                     .arg(megabyte)
                     .arg(Ann));
    StartForm();
    const QString ann = kAnn + megabyte;
    // expectBounded paints the form into a PaintedTexts page. Bob's name must be among the painted
    // texts, and the longest painted text may exceed LineRoom by at most 1.
    const auto expectBounded = [this](const char* view) {
        testsupport::PaintedTexts page(form->size());
        form->render(&page);
        EXPECT_TRUE(page.texts.contains(kBob)) << view;
        EXPECT_LE(page.Longest(), widgets::LineRoom(form.get()) + 1) << view;
    };
    ShowPlayer(ann);
    EXPECT_EQ(form->NoteKey, Ann);
    // Selecting row 1 fills the opponent's card, whose Label13 must name Bob and not the
    // long-named Ann.
    Select(1);
    EXPECT_EQ(form->GridPanel().Label13->text(), kBob);
    expectBounded("player");
    form->CurrentTourId = 10;
    form->ShowTourView();
    // The tournament's header starts with its name and the appended W's, cut short to what can be
    // painted.
    EXPECT_TRUE(form->Header().Label1->text().startsWith("Spring OpenWWW"));
    expectBounded("tournament");
    form->PairPlayer1 = ann;
    form->PairPlayer2 = kBob;
    form->ShowHeadToHeadView();
    EXPECT_EQ(form->PairPlayerIds, (std::array<int, 2>{Ann, Bob}));
    expectBounded("head-to-head");
}

// Names as an update may set them. The lists carry a long name cut short, and any name as
// the text it is, also one that reads as a date or one outside the Basic Multilingual Plane.
struct NameCase
{
    const char* what;
    QString name;
};

// gtest uses this PrintTo overload to print a parameter, so a failing case prints its short label
// instead of a megabyte-long name.
void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.what;
}

// Each NameCase runs the same test with Ann's name replaced in the database.
class ListedNameTest : public ViewsTest, public ::testing::WithParamInterface<NameCase>
{
};

// Ann's name still names her in every list: her wins, colours and +/-, the opponent button,
// her card and her list from another player's list, and the head-to-head side.
TEST_P(ListedNameTest, StillNamesHerInTheLists)
{
    const QString ann = GetParam().name;
    folder->Exec(
        "viveded.mdb",
        QStringLiteral("update players set name_p = '%1' where id_p = %2").arg(ann).arg(Ann));
    StartForm();
    // fill returns the background colour GridCellLook gives a cell, with false as its third
    // argument, so the win, loss and pair colours can be compared.
    auto fill = [this](int col, int row) {
        return form->GridPanel().GridCellLook(col, row, false).Fill;
    };
    ShowPlayer(ann);
    EXPECT_EQ(Column(core::ColPlayer1)[0], core::ListedName(ann));
    EXPECT_EQ(BoardValue(form->Boards.AllBoard), Expected(4, 2));
    const int seasons[5][2] = {{1, 0}, {2, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(BoardValue(form->Boards.SeasonBoards[k]), Expected(seasons[k][0], seasons[k][1]))
            << k;
    EXPECT_EQ(Column(7), (QStringList{"-3", "0", "+1", "-4", "-4", "+4", "-1"}));
    EXPECT_EQ(fill(core::ColPlayer1, 1), widgets::ColorFromSetting(form->WinCol));
    EXPECT_EQ(fill(core::ColPlayer2, 3), widgets::ColorFromSetting(form->LoseCol));

    // Double-clicking the shown player's own name keeps the view on her, so FocusedPlayer stays
    // the name as stored.
    DoubleClick(core::ColPlayer1, 1); // his own name: the view stays
    EXPECT_EQ(form->FocusedPlayer, ann);
    Select(1);
    // OtherButtonClick switches to the opponent in the selected row, which is Bob in row 1, so
    // NoteKey becomes his.
    form->Context().OtherButtonClick();
    EXPECT_EQ(form->NoteKey, Bob);

    // In Bob's list, a row where Ann won is found by her listed name. Index 0 of the column is
    // grid row 1, hence the +1.
    const QStringList winners = Column(core::ColPlayer1);
    const auto annWon = std::find(winners.begin(), winners.end(), core::ListedName(ann));
    ASSERT_NE(annWon, winners.end());
    const int annRow = int(annWon - winners.begin()) + 1; // below the header row
    Select(annRow);
    EXPECT_EQ(form->GridPanel().Label14->text(), "04.03.1990"); // the opponent's card
    EXPECT_EQ(form->GridPanel().Label15->text(), "ENG");
    EXPECT_EQ(form->GridPanel().Label16->text(), "5");
    // Double-clicking Ann's listed name must find her by that name and give back her full view,
    // with the same card and the same 4 and 2 board.
    DoubleClick(core::ColPlayer1, annRow);
    EXPECT_EQ(form->NoteKey, Ann);
    EXPECT_EQ(form->Header().Label3->text(), "04.03.1990");
    EXPECT_EQ(BoardValue(form->Boards.AllBoard), Expected(4, 2));

    // From Ann's side against Bob, 2 wins and no losses. Player 1's cells take Pla1Col instead of
    // the win colour.
    form->PairPlayer1 = ann;
    form->PairPlayer2 = kBob;
    form->ShowHeadToHeadView();
    EXPECT_EQ(BoardValue(form->Boards.AllBoard), Expected(2, 0));
    EXPECT_EQ(fill(core::ColPlayer1, 1), widgets::ColorFromSetting(form->Pla1Col));
}

// The test name comes from each case's `what`. In the Astral case, each character above U+FFFF
// takes two UTF-16 units, so 2100 of them are 4200 units.
INSTANTIATE_TEST_SUITE_P(
    Names, ListedNameTest,
    ::testing::Values(NameCase{"Megabyte", kAnn + QString(1 << 20, 'W')},
                      NameCase{"Date", QStringLiteral("1999-12-31")},
                      NameCase{"DateAndTime", QStringLiteral("2024-05-01 10:00")},
                      // Past the listed length in UTF-16 units, not in characters.
                      NameCase{"Astral", QString::fromUcs4(U"\U0001F600").repeated(2100)}),
    [](const ::testing::TestParamInfo<NameCase>& param) { return std::string(param.param.what); });

// A name spelled over lines shows on one, as the grid shows it, above the "Born:" line; a
// long one stops short of what stands beside it.
TEST_F(ViewsTest, CardNamesStayOnTheirLineAndOutOfTheSecondCard)
{
    // The name holds a newline and a tab. The SQL builds it with char(10) and char(9) instead of
    // placing them inside the quoted literal.
    const QString name = "Qu\nFeng\tlin";
    folder->Exec("viveded.mdb", QStringLiteral("update players set name_p = 'Qu' || char(10) || "
                                               "'Feng' || char(9) || 'lin' where id_p = %1")
                                    .arg(Ann));
    StartForm();
    ShowPlayer(name);
    const shell::ViewHeader& header = form->Header();
    // Each control character shows as a space, so the name stays on one line.
    EXPECT_EQ(header.Label1->text(), "Qu Feng lin");
    // The name's bottom edge stays above Label4's top edge, so the name does not run into the line
    // below it.
    EXPECT_LT(header.Label1->geometry().bottom(), header.Label4->geometry().top());

    form->PairPlayer1 = name;
    form->PairPlayer2 = kBob;
    form->ShowHeadToHeadView();
    EXPECT_EQ(header.Label2->text(), "Qu Feng lin");
    EXPECT_LT(header.Label2->geometry().bottom(), header.Label4->geometry().top());

    // A long first name stops short of the second card.
    folder->Exec("viveded.mdb", QStringLiteral("update players set name_p = 'Bob ' || "
                                               "replace(hex(zeroblob(100)), '00', 'W') where "
                                               "id_p = %1")
                                    .arg(Bob));
    // In the SQL above, zeroblob(100) is 100 zero bytes and hex gives 200 '0' characters.
    // Replacing each '00' with 'W' leaves 100 W's, matching the name given here.
    form->PairPlayer1 = "Bob " + QString(100, 'W');
    form->ShowHeadToHeadView();
    EXPECT_TRUE(header.Label2->text().startsWith("Bob WW")) << header.Label2->text().toStdString();
    // The long name is cut with an ellipsis, U+2026, and ends before Label8, where the second card
    // begins.
    EXPECT_TRUE(header.Label2->text().endsWith(QChar(0x2026)));
    EXPECT_LT(header.Label2->geometry().right(), header.Label8->geometry().left());
}

// An unknown name after a real view sets NoteKey to 0 and shows the typed name with "N/A" and
// "NR". The grid is left with its header and one blank row, and the boards show zero.
TEST_F(ViewsTest, UnknownPlayerGivesAnEmptyCardAndList)
{
    StartForm();
    ShowPlayer(kAnn);
    ShowPlayer("Nobody");
    EXPECT_EQ(form->NoteKey, 0);
    EXPECT_EQ(form->Header().Label1->text(), "Nobody");
    EXPECT_EQ(form->Header().Label3->text(), "N/A");
    EXPECT_EQ(form->Header().RankLabel2->text(), "NR");
    EXPECT_EQ(form->GridPanel().Grid->RowCount(), 2);
    EXPECT_EQ(Column(0), QStringList{""});
    EXPECT_EQ(BoardValue(form->Boards.AllBoard), Expected(0, 0));
    // The season captions stay from the view before.
    EXPECT_EQ(form->Boards.SeasonBoards[0]->Caption(), "2024/25");
    // The season captions are not reset, so they still show the previous view's first season.
    EXPECT_FALSE(form->GridPanel().Panel1->isVisible());
}

TEST_F(ViewsTest, NamesWithQuotesAreFoundAsTheyAre)
{
    StartForm();
    ShowPlayer(kBob);
    EXPECT_EQ(form->NoteKey, Bob);
    EXPECT_EQ(Column(5), (QStringList{"5-2", "4-1", "4-0"}));
    // CellToPlayerName turns the cell text of column 1 back into the name as stored, which is the
    // name the lookup above found.
    EXPECT_EQ(form->GridPanel().CellToPlayerName(form->GridPanel().Grid->Cells(1, 1)), kBob);

    form->PairPlayer1 = kBob;
    form->PairPlayer2 = kAnn;
    form->ShowHeadToHeadView();
    EXPECT_EQ(form->PairPlayerIds[0], Bob);
    EXPECT_EQ(Column(5).size(), 2);
}

// Whitespace is trimmed and the first "(...) " prefix is dropped. An abbreviated pair is resolved
// to its full name, and a pair that is not found is returned as written.
TEST_F(ViewsTest, CellToPlayerNameCleansAndLooksUpPairs)
{
    StartForm();
    const struct
    {
        QString cell;
        QString name;
    } cases[] = {
        {" \tAnn Archer \n", kAnn},
        {"(3) Ann Archer", kAnn},
        {"(Q) (3) Ed Frost", "(3) Ed Frost"}, // only the first ") " counts
        {"A.Smith/B.Jones", "Al Smith/Bo Jones"},
        {"Al Smith/Bo Jones", "Al Smith/Bo Jones"},
        {"X. Nobody/Y. Else", "X. Nobody/Y. Else"},
        {"Ann Archer", kAnn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        EXPECT_EQ(form->GridPanel().CellToPlayerName(c.cell), c.name);
    }
}

// A record whose result does not convert is reported once; the cells it does not reach keep
// what the previous list showed in that row, even a row that list had not yet shown.
TEST_F(ViewsTest, RecordThatFailsKeepsThePreviousListsCells)
{
    // The inserted match has the result 'x-y', which cannot be converted. Bob's list is shown
    // first so that row 2 already holds cells from that list.
    folder->Exec("viveded.mdb",
                 "insert into matches values (1, 3, 13, 5, 'x-y', '2024-09-14', 0, 0, 0)");
    StartForm();
    ShowPlayer(kBob);
    const int shown = dialogs::ShownCount();
    // A single Ok is queued because the failing record reports once, however many cells it leaves
    // unfilled.
    dialogs::AnswerNext(dialogs::Answer::Ok);
    ShowPlayer(kAnn);
    EXPECT_EQ(dialogs::ShownCount(), shown + 1);
    QStringList failed;
    for (int col = 0; col < core::MatchGridColumnCount; ++col)
        failed << form->GridPanel().Grid->Cells(col, 2);
    // Row 2 still shows the raw result and the opponent. The columns after the result are not
    // reached.
    EXPECT_EQ(failed[core::ColResult], "x-y");
    EXPECT_EQ(failed[core::ColPlayer2], kChen);
    EXPECT_EQ(Column(core::ColResult)[2], "w/o") << "the rows after it convert";

    // Bob's list is shown again to read what it puts in row 2, which the failed row must have
    // kept.
    ShowPlayer(kBob);
    QStringList before;
    for (int col = 0; col < core::MatchGridColumnCount; ++col)
        before << form->GridPanel().Grid->Cells(col, 2);
    // Each of these columns comes after the result, so in the failed row they keep Bob's row 2
    // values.
    for (int col : {core::ColFrames, core::ColFrameDiff, core::ColOdd1, core::ColStatsStar,
                    core::ColFrameList}) {
        SCOPED_TRACE(col);
        EXPECT_EQ(failed[col], before[col]);
    }
    // In Bob's list, row 2 is "4-1", which counts 5 frames.
    EXPECT_EQ(before[core::ColFrames], "5");
}

} // namespace viewtest
