/*
 * Checks the comparison statistics. AddMatch folds one match's result and frame lists into Totals
 * from one side. FiguresOf turns Totals into fifteen display strings. MatchSetQuery builds the SQL
 * that picks a set of matches for a Choice and its Restrictions. ComputeSide runs that query,
 * looks up the lists and sums everything into Totals. T builds expected Totals positionally, and
 * the fixture loads rounds 1 to 19 plus kData into SQLite.
 */
#include "core/StatsComparison.h"

#include "platform/Convert.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/QueryColumn.h"
#include "support/SqliteFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace core::StatsComparison {
// Prints every member so a failed Totals comparison shows which sum differs.
void PrintTo(const Totals& t, std::ostream* out)
{
    *out << "matches " << t.Matches << " frames " << t.Frames << " " << t.FramesWon << "-"
         << t.FramesLost << " with lists " << t.MatchesWithScores << "/" << t.FramesWithScores
         << " points " << t.PointsScored << "-" << t.PointsConceded << " breaks " << t.BreaksOver50
         << "/" << t.BreaksOver100 << " highest " << t.HighestBreak << "-"
         << t.OpponentHighestBreak;
}
} // namespace core::StatsComparison

namespace {

namespace stats = core::StatsComparison;
using stats::Totals;

// The sums in the order of the members; those left out are 0.
Totals T(std::initializer_list<int> values)
{
    // The order of this member-pointer table is the meaning of T's positional arguments in every
    // case below.
    int Totals::*const members[] = {&Totals::Matches,           &Totals::Frames,
                                    &Totals::FramesWon,         &Totals::FramesLost,
                                    &Totals::MatchesWithScores, &Totals::FramesWithScores,
                                    &Totals::PointsScored,      &Totals::PointsConceded,
                                    &Totals::BreaksOver50,      &Totals::BreaksOver100,
                                    &Totals::HighestBreak,      &Totals::OpponentHighestBreak};
    Totals totals;
    int i = 0;
    for (int value : values)
        totals.*members[i++] = value;
    return totals;
}

QString Joined(const stats::Figures& figures)
{
    // Joins the figures with '|' so a whole row is compared as one string.
    return QStringList(figures.begin(), figures.end()).join('|');
}

TEST(StatsComparison, FiguresOfTheFifteenRows)
{
    struct Case
    {
        const char* name;
        Totals totals;
        const char* figures;
    };
    // matches, frames, won, lost, with lists, their frames, points, conceded, over 50,
    // over 100, highest, opponent's highest
    const Case cases[] = {
        {"empty set", T({}), "0|0|0|0 - 0|0|0|0|0|0|0|0|0|0|0|0"},
        {"frames but none won", T({1, 4, 0, 4}), "1|0|4|0 - 4|0|0|0|0|0|0|0|0|0|0|0"},
        {"lists without points leave the per-frame rows empty", T({1, 3, 3, 0, 1, 3}),
         "1|1|3|3 - 0|100|0||0||0|0|0|0|0|0"},
        {"ratios with the separator", T({3, 3, 1, 2, 2, 4, 150, 2, 2, 3, 101, 87}),
         "3|2|3|1 - 2|33,33|150|37,5|2|,5|101|87|2|2|3|1,33"},
        {"share over 100 kept", T({2, 1, 5, 1}), "2|0|1|5 - 1|500|0|0|0|0|0|0|0|0|0|0"},
        {"a point in 250 frames rounds to nothing", T({1, 250, 250, 0, 1, 250, 1}),
         "1|1|250|250 - 0|100|1||0||0|0|0|0|0|0"},
    };
    // The ',' argument is the decimal separator. In the ratio case, 1 frame won of 3 shows 33,33
    // and 150 points over 4 listed frames show 37,5. A leading zero is dropped, as in ",5".
    for (const Case& c : cases)
        EXPECT_EQ(Joined(stats::FiguresOf(c.totals, ',')), c.figures) << c.name;
}

TEST(StatsComparison, AddMatchFromEitherSide)
{
    struct Case
    {
        const char* name;
        bool sideWon;
        const char* result;
        const char* stat1;
        const char* stat2;
        Totals totals;
    };
    // Worked example, winner with a list: points are 110+20 = 130 scored and 70 conceded. The 101
    // break counts both over 50 and over 100, while the 60 is the opponent's highest. From the
    // loser's side the same frames come out swapped.
    const Case cases[] = {
        {"winner without a list", true, "6-3", "", "", T({1, 9, 6, 3})},
        {"loser without a list", false, "6-3", "", "", T({1, 9, 3, 6})},
        {"walk-over counts as a match", true, "w/o", "", "", T({1})},
        {"retirement", false, "4-1 ret.", "", "", T({1, 5, 1, 4})},
        {"winner with a list; a century is also over 50", true, "1-1", "(101) 110-0, 20-70 (60)",
         "", T({1, 2, 1, 1, 1, 2, 130, 70, 1, 1, 101, 60})},
        {"loser with the list in two parts", false, "1-1", "(101) 110-0", "20-70 (60)",
         T({1, 2, 1, 1, 1, 2, 70, 130, 1, 0, 60, 101})},
    };
    for (const Case& c : cases) {
        Totals totals;
        // The second argument is the side's id and the third the winner's. Passing 8 makes side 7
        // the loser, so won and lost, and scored and conceded, trade places.
        stats::AddMatch(totals, 7, c.sideWon ? 7 : 8, c.result, c.stat1, c.stat2);
        EXPECT_EQ(totals, c.totals) << c.name;
    }

    // The two parsers read a walk-over after frames differently: 5 frames won of 1.
    Totals mixed;
    stats::AddMatch(mixed, 7, 7, "4-1 n", "", "");
    stats::AddMatch(mixed, 7, 7, "1-0", "", "");
    // Index 4 is the frames-won share, as in the "share over 100 kept" case.
    EXPECT_EQ(stats::FiguresOf(mixed, '.')[4], "500");

    Totals failing;
    // Both an unreadable result and an unreadable frame list throw ConvertError out of AddMatch.
    EXPECT_THROW(stats::AddMatch(failing, 7, 7, "6-x", "", ""), platform::ConvertError);
    EXPECT_THROW(stats::AddMatch(failing, 7, 7, "1-0", "1-0, a-b", ""), platform::ConvertError);
}

// Ann (1), Bea (2) and Cal (3). Results are unique, so a set reads as its results, newest
// first. The League is of category 0; the Spring event ends season 2024/25 on 31 May, the
// June Cup starts 2025/26 on 1 June.
const char* const kData = R"(
    insert into players (id_p, name_p) values (1, 'Ann'), (2, 'Bea'), (3, 'Cal');
    insert into tours (id_t, name_t, rank_t, bdate_t, link_t) values
        (10, 'Old Open', 2, '2024-09-01', 0), (11, 'Spring', 2, '2025-05-31', 0),
        (12, 'June Cup', 1, '2025-06-01', 10), (13, 'Autumn', 2, '2025-06-02', 11),
        (14, 'League', 0, '2025-07-01', 0);
    insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) values
        (1, 2, 10, 19, '6-3', '2024-09-05'), (1, 3, 10, 18, '6-0', '2024-09-05'),
        (2, 1, 11, 18, '5-4', '2025-05-31'), (1, 3, 12, 17, '4-0', '2025-06-01'),
        (1, 2, 13, 5, '4-2', '2025-06-03'), (1, 2, 13, 19, '6-1', '2025-06-08'),
        (2, 3, 13, 18, '4-3', '2025-06-09'), (3, 1, 14, 19, '3-2', '2025-07-02');
    insert into stats values (1, 2, 13, '(55) 60-10, 70-0', ''), (1, 2, 13, '(99) 99-0', '');
)";

// Each of these three helpers sets one group of Restrictions fields and leaves the rest at their
// defaults.
stats::Restrictions Season(QDate today)
{
    stats::Restrictions restrictions;
    restrictions.Today = today;
    return restrictions;
}

stats::Restrictions Tours(int tourId, int prevTourId)
{
    stats::Restrictions restrictions;
    restrictions.TourId = tourId;
    restrictions.PrevTourId = prevTourId;
    return restrictions;
}

stats::Restrictions Picked(int tourId, const QString& roundFilterSql)
{
    stats::Restrictions restrictions;
    restrictions.PickedTourId = tourId;
    restrictions.RoundFilterSql = roundFilterSql;
    return restrictions;
}

// Rounds 1 to 19 are inserted named R<n>, because the matches refer to round ids up to 19. The
// matches and lists DataSets are the working sets handed to ComputeSide.
class StatsComparisonSets : public ::testing::Test
{
  protected:
    StatsComparisonSets()
    {
        QString rounds;
        for (int r = 1; r <= 19; ++r)
            rounds += QStringLiteral("insert into rounds values (%1, 'R%1');").arg(r);
        fixture.Exec(rounds + kData);
        connection.SetConnectionString(fixture.ConnectionString());
    }

    // The opponent is always the other of players 1 and 2. The set is read back as its result_g
    // column joined with spaces, newest first.
    QString Results(stats::Choice choice, int side, const stats::Restrictions& restrictions)
    {
        const core::SqlQuery query =
            stats::MatchSetQuery(choice, side, side == 1 ? 2 : 1, restrictions);
        return testsupport::QueryColumn(connection, query, "result_g").join(' ');
    }

    testsupport::SqliteFixture fixture;
    db::Connection connection;
    db::DataSet matches{&connection};
    db::DataSet lists{&connection};
};

TEST_F(StatsComparisonSets, EachChoiceTakesItsMatches)
{
    struct Case
    {
        const char* name;
        stats::Choice choice;
        int side;
        stats::Restrictions restrictions;
        const char* results;
    };
    const QDate today(2025, 6, 1);
    // Worked examples: Ann's last 10 gives only six results because the League match, category 0,
    // is dropped. The previous edition of tour 12 is tour 10, giving 6-3 6-0. The round filter
    // text is appended to the query, so " and id_r_g>7" keeps only Autumn's round 19.
    const Case cases[] = {
        {"Ann's last", stats::LastMatch, 1, Tours(0, 0), "6-1"},
        {"Bea's last is against Cal", stats::LastMatch, 2, Tours(0, 0), "4-3"},
        {"Ann's last 3", stats::Last3, 1, Tours(0, 0), "6-1 4-2 4-0"},
        {"Ann's last 5", stats::Last5, 1, Tours(0, 0), "6-1 4-2 4-0 5-4 6-3"},
        {"Ann's last 10 leave out category 0", stats::Last10, 1, Tours(0, 0),
         "6-1 4-2 4-0 5-4 6-3 6-0"},
        {"the pair's last meeting from Bea's side", stats::LastMeeting, 2, Tours(0, 0), "6-1"},
        {"all meetings", stats::AllMeetings, 1, Tours(0, 0), "6-1 4-2 5-4 6-3"},
        {"this season on 31 May", stats::ThisSeason, 1, Season(QDate(2025, 5, 31)), "5-4 6-3 6-0"},
        {"this season on 1 June takes the June Cup, not category 0", stats::ThisSeason, 1,
         Season(today), "6-1 4-2 4-0"},
        {"this season on 2 June", stats::ThisSeason, 1, Season(QDate(2025, 6, 2)), "6-1 4-2 4-0"},
        {"previous season on 1 June", stats::PreviousSeason, 1, Season(today), "5-4 6-3 6-0"},
        {"a season without tournaments is empty", stats::ThisSeason, 1, Season(QDate(2030, 1, 1)),
         ""},
        {"current tournament", stats::CurrentTour, 1, Tours(12, 10), "4-0"},
        {"no current tournament", stats::CurrentTour, 1, Tours(0, 0), ""},
        {"previous edition", stats::PreviousEdition, 1, Tours(12, 10), "6-3 6-0"},
        {"no previous edition", stats::PreviousEdition, 1, Tours(12, 0), ""},
        {"picked, all rounds", stats::PickedTour, 1, Picked(13, ""), "6-1 4-2"},
        {"picked, main rounds", stats::PickedTour, 1, Picked(13, " and id_r_g>7"), "6-1"},
        {"picked, qualifying", stats::PickedTour, 2, Picked(13, " and id_r_g<7"), "4-2"},
        {"pick cancelled", stats::PickedTour, 1, Picked(0, " and id_r_g>7"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Results(c.choice, c.side, c.restrictions), c.results) << c.name;
}

// The translator's LIMIT: a tie at the fifth place still gives five rows.
TEST_F(StatsComparisonSets, TopFiveIsFiveRowsWithATie)
{
    // This adds a third Ann match on 2024-09-05. Ann's fifth, sixth and seventh newest matches now
    // share that date.
    fixture.Exec("insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) values "
                 "(1, 3, 10, 19, '7-0', '2024-09-05')");
    EXPECT_EQ(Results(stats::Last5, 1, Tours(0, 0)).split(' ').size(), 5);
}

// Both meetings at the Autumn event read the first stats row of the pair there, whatever
// their rounds; Bea's win over Cal there has no list and counts its frames only.
TEST_F(StatsComparisonSets, ComputeSideLooksTheListUpWithoutTheRound)
{
    // Worked example for Ann: two wins at Autumn, 4-2 and 6-1, give 13 frames, 10 won and 3 lost.
    // Each match reads the list "(55) 60-10, 70-0", so points are 2×130 = 260, conceded 2×10 = 20,
    // and there are two breaks over 50 with a highest of 55.
    const stats::Restrictions picked = Picked(13, "");
    const Totals ann = stats::ComputeSide(matches, lists,
                                          stats::MatchSetQuery(stats::PickedTour, 1, 2, picked), 1);
    EXPECT_EQ(ann, T({2, 13, 10, 3, 2, 13, 260, 20, 2, 0, 55, 0}));
    // For Bea, the 4-3 win over Cal is added to the two losses: 20 frames, 2+1+4 = 7 won and 13
    // lost. The same lists seen from her side swap the points and the highest breaks.
    const Totals bea = stats::ComputeSide(matches, lists,
                                          stats::MatchSetQuery(stats::PickedTour, 2, 1, picked), 2);
    EXPECT_EQ(bea, T({3, 20, 7, 13, 2, 13, 20, 260, 0, 0, 0, 55}));

    // CurrentTour with tour id 0 selects no matches, so ComputeSide returns default Totals.
    const Totals none = stats::ComputeSide(
        matches, lists, stats::MatchSetQuery(stats::CurrentTour, 1, 2, Tours(0, 0)), 1);
    EXPECT_EQ(none, Totals{});
}

} // namespace
