#include "core/DrawLayout.h"

#include "core/RoundIds.h"
#include "platform/Convert.h"

#include <algorithm>
#include <functional>
#include <map>

namespace core::DrawLayout {

namespace {

constexpr int kFirstMainRound = LastQualifyingRound + 1;
constexpr int kLastQualifyingCounted = 6;
constexpr int kMargin = 20;    // the green frame
constexpr int kBoxOffset = 28; // of a box from its column's left edge
constexpr int kBandReach = 170;
constexpr int kFullKnockoutGap = 630;
constexpr int kFirstRowY = 26; // of the boxes of a round with the most matches
const QString kUnknownPlayer = QStringLiteral("Unknown Player");

// Slot s of a round keeps its first player at 2s and its second at 2s + 1.
using Names = std::vector<QString>;

QString NameAt(const Names& names, int index)
{
    return index < int(names.size()) ? names[std::size_t(index)] : QString();
}

// A number as the box shows it; a side that is no number reads 0.
QString PlainNumber(const QString& text, bool& ok)
{
    try {
        return QString::number(platform::StrToInt(text));
    } catch (const platform::ConvertError&) {
        ok = false;
        return QString();
    }
}

class Builder
{
  public:
    Builder(const std::vector<Record>& records, bool qualifying, bool todayMode)
        : m_records(records), m_qualifying(qualifying), m_todayMode(todayMode)
    {
        for (int i = 0; i < int(records.size()); ++i)
            m_byRound[records[std::size_t(i)].Round].push_back(i);
    }

    Picture Run();

  private:
    int Count(int round) const
    {
        const auto found = m_counts.find(round);
        return found == m_counts.end() ? 0 : found->second;
    }
    void CountRounds();
    void Background();
    void MainDraw();
    void TodayDraw();
    void Qualifying();
    // The record of the round whose winner is `name`: the exact name first, else the first
    // whose winner's name begins with it. An empty name stands for no player.
    const Record* Feeder(int round, const QString& name) const;
    void Add(int column, int y, const Record& record, Names& names, int slot);
    void Add(int column, int y, const Record& record);
    // One feeder per later match: the match of its winner or, when he came from elsewhere,
    // of its loser, for match i of the round. With walkOn (the earliest round) a pair that
    // finds nothing is passed over and the search goes on with the next pair; the walk ends
    // at the later round's last slot. y gives the height of match i after `skipped` names.
    void OneFeeder(int round, int column, const Names& later, bool walkOn, Names& names,
                   const std::function<int(int i, int skipped)>& y);

    const std::vector<Record>& m_records;
    const bool m_qualifying;
    const bool m_todayMode;
    std::map<int, std::vector<int>> m_byRound; // record indexes in the query's order
    std::map<int, int> m_counts;               // matches per counted round, after the byes
    std::vector<int> m_rounds;                 // the counted rounds with records, ascending
    Picture m_picture;
};

Picture Builder::Run()
{
    if (int(m_records.size()) < MinimumRecords) {
        m_picture.Closes = true;
        return m_picture;
    }
    CountRounds();
    if (m_rounds.empty()) {
        m_picture.Closes = true;
        return m_picture;
    }
    Background();
    if (m_qualifying) {
        if (!m_todayMode)
            Qualifying();
    } else if (m_todayMode) {
        TodayDraw();
    } else {
        MainDraw();
    }
    return std::move(m_picture);
}

void Builder::CountRounds()
{
    const int first = m_qualifying ? 1 : kFirstMainRound;
    const int last = m_qualifying ? kLastQualifyingCounted : FinalRound;
    for (int round = first; round <= last; ++round) {
        const auto found = m_byRound.find(round);
        if (found == m_byRound.end())
            continue;
        int count = int(found->second.size());
        // Room for the byes of a draw of 32 or 16.
        if (!m_qualifying && count == 24)
            count = 32;
        else if (!m_qualifying && count == 12)
            count = 16;
        m_counts[round] = count;
        m_rounds.push_back(round);
        m_picture.MostMatches = std::max(m_picture.MostMatches, count);
    }
    m_picture.RoundCount = int(m_rounds.size());
}

void Builder::Background()
{
    const int n = m_picture.RoundCount;
    const int m = m_picture.MostMatches;
    const int bottom = RowHeight * m + 21;
    m_picture.Size = QSize(ColumnWidth * n + 2 * kMargin, bottom + kMargin);
    for (int k = 0; k < n; ++k) {
        const int left = kMargin + ColumnWidth * k;
        // The qualifying columns take the colours of the rounds 1, 2, ... whatever stands there.
        const int round = m_qualifying ? k + 1 : m_rounds[std::size_t(k)];
        m_picture.Columns.push_back(
            {QRect(QPoint(left, kMargin), QPoint(left + kBandReach - 1, bottom - 1)), round});
    }
    const int right = ColumnWidth * n + kMargin;
    const int lowest = bottom + 21;
    auto band = [](int x1, int y1, int x2, int y2) {
        return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    };
    m_picture.Frame = {band(0, 0, right, kMargin), band(0, bottom, right, lowest),
                       band(0, 0, kMargin, lowest), band(right, 0, right + kMargin, lowest)};
}

const Record* Builder::Feeder(int round, const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    const auto found = m_byRound.find(round);
    if (found == m_byRound.end())
        return nullptr;
    for (int index : found->second)
        if (m_records[std::size_t(index)].Name1 == name)
            return &m_records[std::size_t(index)];
    for (int index : found->second)
        if (m_records[std::size_t(index)].Name1.startsWith(name))
            return &m_records[std::size_t(index)];
    return nullptr;
}

void Builder::Add(int column, int y, const Record& record)
{
    Box box;
    box.Column = column;
    box.X = ColumnWidth * column + kBoxOffset;
    box.Y = y;
    box.Round = record.Round;
    box.Name1 = record.Name1;
    box.Name2 = record.Name2;
    box.Result = ResultColumns(record.Result);
    m_picture.Boxes.push_back(std::move(box));
}

void Builder::Add(int column, int y, const Record& record, Names& names, int slot)
{
    Add(column, y, record);
    names[std::size_t(2 * slot)] = record.Name1;
    names[std::size_t(2 * slot + 1)] = record.Name2;
}

void Builder::OneFeeder(int round, int column, const Names& later, bool walkOn, Names& names,
                        const std::function<int(int i, int skipped)>& y)
{
    int skipped = 0;
    for (int i = 0; i < Count(round); ++i) {
        const Record* match = nullptr;
        bool emptyPair = false;
        while (2 * i + skipped < int(later.size())) {
            const QString winner = NameAt(later, 2 * i + skipped);
            const QString loser = NameAt(later, 2 * i + skipped + 1);
            // An empty later slot sent nobody on: nothing is missing there.
            emptyPair = winner.isEmpty() && loser.isEmpty();
            match = Feeder(round, winner);
            if (!match)
                match = Feeder(round, loser);
            if (match || !walkOn)
                break;
            skipped += 2;
        }
        if (2 * i + skipped >= int(later.size()))
            return;
        if (!match) {
            if (!emptyPair)
                ++m_picture.MissingFeeders;
            continue;
        }
        Add(column, y(i, skipped), *match, names, i);
    }
}

// Backwards from the final: each match of a round is the one that sent a player of the
// round after it on.
void Builder::MainDraw()
{
    const int m = m_picture.MostMatches;
    int column = m_picture.RoundCount - 1;
    const Record& final = m_records.front();
    Add(column, RowHeight / 2 * m + 5, final);
    Names later = {final.Name1, final.Name2};
    int previous = 0; // the matches of the round drawn before
    for (int round = SemiFinalRound; round >= kFirstMainRound; --round) {
        const int count = Count(round);
        if (count == 0)
            continue;
        --column;
        Names names(std::size_t(2 * count));
        const int unit = m / count * RowHeight;
        auto slotY = [unit](int slot) { return slot * unit + unit / 2 + 5; };
        const bool firstRound = round == kFirstMainRound;
        if (count != previous && !(firstRound && count != m)) {
            // Two feeders: the matches of the winner and of the loser of each later match.
            for (int slot = 0; slot < count / 2 * 2; ++slot)
                if (const Record* match = Feeder(round, NameAt(later, slot)))
                    Add(column, slotY(slot), *match, names, slot);
        } else {
            OneFeeder(round, column, later, firstRound, names, [&](int i, int skipped) {
                return count == previous ? slotY(i) : RowHeight * (i + skipped / 2) + kFirstRowY;
            });
        }
        later = std::move(names);
        previous = count;
    }
}

// Today's rows stand at their own positions: a new round starts the next column.
void Builder::TodayDraw()
{
    const int m = m_picture.MostMatches;
    int column = -1;
    int lastRound = 0;
    for (const Record& record : m_records) {
        if (column < 0 || record.Round != lastRound) {
            ++column;
            lastRound = record.Round;
        }
        Record shown = record;
        if (shown.Name1 == kUnknownPlayer)
            shown.Name1.clear();
        if (shown.Name2 == kUnknownPlayer)
            shown.Name2.clear();
        if (record.Round == kFirstMainRound && shown.Name1.isEmpty() && shown.Name2.isEmpty())
            continue;
        const int count = Count(record.Round);
        if (count == 0)
            continue; // a round the picture has no column for
        const int unit = m / count * RowHeight;
        Add(column, (record.Draw - 1) * unit + unit / 2 + 5, shown);
    }
}

// The qualifying rounds are rounds 1 to n in columns 0 to n - 1, rebuilt backwards from the
// last. The gap between the last round's boxes fits the shape of the earlier rounds.
void Builder::Qualifying()
{
    const int n = m_picture.RoundCount;
    int gap = 0;
    if (Count(n) == 16 && (Count(1) == 32 || Count(2) == 32))
        gap = RowHeight;
    else if (Count(n) == 1 && (Count(1) == 16 || Count(2) == 16))
        gap = kFullKnockoutGap;

    Names later(std::size_t(2 * Count(n)));
    const auto last = m_byRound.find(n);
    for (int p = 0; last != m_byRound.end() && p < int(last->second.size()); ++p)
        Add(n - 1, p * (gap + RowHeight) + gap / 2 + kFirstRowY,
            m_records[std::size_t(last->second[std::size_t(p)])], later, p);

    for (int round = n - 1; round >= 1; --round) {
        const int count = Count(round);
        Names names(std::size_t(2 * count));
        const int column = round - 1;
        if (count > 0 && gap == kFullKnockoutGap) {
            const int unit = Count(1) / count * RowHeight;
            for (int slot = 0; slot < count / 2 * 2; ++slot)
                if (const Record* match = Feeder(round, NameAt(later, slot)))
                    Add(column, slot * unit + unit / 2 + 5, *match, names, slot);
        } else if (gap != 0 && count == 32) {
            for (int slot = 0; slot < 32; ++slot)
                if (const Record* match = Feeder(round, NameAt(later, slot)))
                    Add(column, slot / 2 * (gap + RowHeight) + slot % 2 * RowHeight + kFirstRowY,
                        *match, names, slot);
        } else {
            OneFeeder(round, column, later, round == 1, names, [gap, round](int i, int skipped) {
                const int row = i + skipped / 2;
                return gap != 0 && round == 1 ? row * gap + kFirstRowY
                                              : row * (gap + RowHeight) + gap / 2 + kFirstRowY;
            });
        }
        later = std::move(names);
        if (gap != 0 && ((count == 32 && Count(round - 1) == 32 && round > 1) ||
                         (count == 16 && Count(round - 1) == 16 && round == 2)))
            gap = 0;
    }
}

} // namespace

SqlQuery MatchesQuery(int tourId, bool qualifying)
{
    return {QStringLiteral(
                "select player1.name_p, player2.name_p, matches.result_g, matches.id_r_g, "
                "matches.date_g, rounds.name_r, tours.id_t, tours.name_t, tours.bdate_t, "
                "tours.edate_t from (tours inner join ((matches inner join players as player1 on "
                "matches.id1_g = player1.id_p) inner join players as player2 on matches.id2_g = "
                "player2.id_p) on tours.id_t = matches.id_t_g) inner join rounds on "
                "matches.id_r_g = rounds.id_r where matches.id_t_g=:1") +
                (qualifying ? QStringLiteral(" and id_r_g<7") : QStringLiteral(" and id_r_g>7")) +
                QStringLiteral(" order by tours.bdate_t, rounds.id_r desc, matches.date_g desc"),
            {tourId}};
}

SqlQuery TodayQuery(int tourId, bool qualifying)
{
    return {QStringLiteral(
                "select player1.name_p, player1.country_p, player2.name_p, player2.country_p, "
                "rounds.name_r, today.draw, today.round, today.result, today.curr, tours.name_t, "
                "tours.bdate_t, tours.edate_t from (((tours inner join today on tours.id_t = "
                "today.tour) inner join players as player1 on today.id1 = player1.id_p) inner "
                "join players as player2 on today.id2 = player2.id_p) inner join rounds on "
                "today.round = rounds.id_r where tour=:1") +
                (qualifying ? QStringLiteral(" and round<7") : QStringLiteral(" and round>7")) +
                QStringLiteral(" order by round, draw"),
            {tourId}};
}

QString Caption(const QString& name, const QString& begin, const QString& end, bool qualifying,
                const QString& qualifyingText)
{
    QString caption = name + " - " + begin + "-" + end;
    if (qualifying)
        caption += " (" + qualifyingText + ")";
    return caption;
}

std::vector<ResultColumn> ResultColumns(const QString& result)
{
    std::vector<ResultColumn> columns;
    for (QString part : result.split(' ')) {
        const qsizetype bracket = part.indexOf('(');
        if (bracket >= 0)
            part.truncate(bracket);
        const qsizetype dash = part.indexOf('-');
        if (part.isEmpty()) {
            break;
        }
        if (QStringLiteral("rdwbn").contains(part[0]) || dash < 0) {
            columns.push_back({part, QString()});
            break;
        }
        bool ok = true;
        ResultColumn column{PlainNumber(part.left(dash), ok), PlainNumber(part.mid(dash + 1), ok)};
        if (!ok)
            column = {QStringLiteral("0"), QStringLiteral("0")};
        columns.push_back(column);
    }
    return columns;
}

Picture Build(const std::vector<Record>& records, bool qualifying, bool todayMode)
{
    return Builder(records, qualifying, todayMode).Run();
}

} // namespace core::DrawLayout
