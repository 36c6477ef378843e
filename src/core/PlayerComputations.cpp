/*
 * Computes what the player windows show from database rows: birthday facts, the profile and
 * category flags, and the match list with its record. PlayerMatchQuery's rows come oldest first.
 * ReadPlayerMatches, or ReadPlayerViewMatches for an unfiltered player view, turns them into a
 * newest-first PlayerMatchList. ComputePlayerRecord walks that list once, feeding StreakCounter,
 * the titles and the championship slots sized by ChampionshipSlotCount; ChampionshipHalves then
 * lays the slots out in two column pairs. Both readers share MatchColumns, whose fields are looked
 * up once and then read record by record.
 */
#include "core/PlayerComputations.h"

#include "core/ListedName.h"
#include "core/MatchGridFill.h"
#include "core/MatchListQuery.h"
#include "core/ResultParsers.h"
#include "core/RoundIds.h"
#include "core/TourCategory.h"
#include "core/Zodiac.h"
#include "platform/Convert.h"
#include "platform/FormatSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <algorithm>
#include <array>
#include <set>

namespace core {

namespace {

// The first championship with a slot of its own; earlier ones share slot 0 with it.
constexpr int kFirstChampionshipYear = 1995;

// A date as the data set writes it, "dd.mm.yyyy" (a time may follow); anything else is no
// date. Read from the text: a QDateTime per row would cost a time-zone look-up each.
QDate DateOf(const db::Field& field)
{
    const QString text = field.AsString();
    // A text shorter than ten characters cannot hold "dd.mm.yyyy", so an empty or cut field is no
    // date.
    if (text.size() < 10)
        return {};
    const auto number = [&text](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            // isDigit also accepts digits of other scripts; the check above 127 keeps only ASCII
            // '0' to '9', so digitValue stays 0 to 9.
            if (!text[i].isDigit() || text[i].unicode() > 127)
                return -1;
            value = value * 10 + text[i].digitValue();
        }
        return value;
    };
    // Only the year's failure is tested here: a month or day of -1 from number() makes QDate's
    // constructor give an invalid date. Example: "07.03.2004 18:30" gives 7 March 2004.
    const int year = number(6, 4);
    return year < 0 ? QDate() : QDate(year, number(3, 2), number(0, 2));
}

int IntegerOr(const db::Field& field, int none)
{
    // A null field, or one whose AsInteger throws db::Error, gives `none`, so an empty or
    // non-numeric column never fails the read.
    if (field.IsNull())
        return none;
    try {
        return field.AsInteger();
    } catch (const db::Error&) {
        return none;
    }
}

// cat0 to cat9 of the record the rows stand on.
CategoryFlags ReadCategoryFlags(const db::DataSet& rows)
{
    CategoryFlags flags{};
    // The fields are read by name on the current record, so the data set must stand on the
    // player's row.
    for (int i = 0; i < kUserCategoryCount; ++i)
        flags[i] = rows.FieldByName(QStringLiteral("cat%1").arg(i)).AsBoolean();
    return flags;
}

// " cat0=:1,cat1=:2,...,cat9=:10", the flags' parameters numbered from 1.
QString CategorySetList()
{
    // Flag i is parameter :i+1, which leaves :11 for the player's id in the where clause of
    // SaveUserCategories.
    QString text = QStringLiteral(" cat0=:1");
    for (int i = 1; i < kUserCategoryCount; ++i)
        text += QStringLiteral(",cat%1=:%2").arg(i).arg(i + 1);
    return text;
}

QVariantList FlagValues(const CategoryFlags& flags)
{
    QVariantList values;
    // Booleans go as 0 or 1, in flag order, matching the parameters :1 to :10.
    for (bool flag : flags)
        values << int(flag);
    return values;
}

// The runs of won and lost matches, walked newest first: the first change of kind fixes the
// current run.
class StreakCounter
{
  public:
    void Win()
    {
        // A win after losses ends the loss run. Its length updates the longest loss and, unless a
        // run was fixed before, becomes the current streak; the new win run starts at 1.
        if (m_state == State::Loss) {
            m_longestLoss = std::max(m_longestLoss, m_lossRun);
            Fix(QStringLiteral("%1 lose").arg(m_lossRun));
            m_winRun = 1;
            m_lossRun = 0;
        } else {
            // From State::None or after a win the run grows, so the first match gives a run of 1.
            ++m_winRun;
        }
        m_state = State::Win;
    }

    void Loss()
    {
        // The mirror of Win: a loss after wins closes the win run.
        if (m_state == State::Win) {
            m_longestWin = std::max(m_longestWin, m_winRun);
            Fix(QStringLiteral("%1 win").arg(m_winRun));
            m_lossRun = 1;
            m_winRun = 0;
        } else {
            ++m_lossRun;
        }
        m_state = State::Loss;
    }

    MatchStreaks Result() const
    {
        MatchStreaks streaks;
        // The run still open at the oldest match is not yet in the longest values, hence the max.
        // Example, newest first W W L W: Loss fixes "2 win", and the last Win closes the loss run
        // of 1. The result is longest win 2, longest loss 1, current "2 win".
        streaks.LongestWin = std::max(m_longestWin, m_winRun);
        streaks.LongestLoss = std::max(m_longestLoss, m_lossRun);
        streaks.Current = m_current;
        // When no run was ever closed, at most one of the two longest values is nonzero, and it
        // names the current run; with no counted match both are 0 and Current stays empty.
        if (!m_fixed) {
            // All counted matches were of one kind.
            if (streaks.LongestWin != 0)
                streaks.Current += QStringLiteral("%1 win").arg(streaks.LongestWin);
            if (streaks.LongestLoss != 0)
                streaks.Current += QStringLiteral("%1 lose").arg(streaks.LongestLoss);
        }
        return streaks;
    }

  private:
    enum class State { None, Win, Loss };

    void Fix(const QString& text)
    {
        // Only the first closed run, the newest, becomes the current streak; later breaks only
        // update the longest values.
        if (m_fixed)
            return;
        m_current = text;
        m_fixed = true;
    }

    State m_state = State::None;
    int m_winRun = 0;
    int m_lossRun = 0;
    int m_longestWin = 0;
    int m_longestLoss = 0;
    QString m_current;
    bool m_fixed = false;
};

} // namespace

std::optional<BirthdayFacts> ComputeBirthdayFacts(const QString& birthDate, const QDate& today)
{
    // "N/A" is checked before conversion. A text StrToDate rejects, or an invalid date, also gives
    // no facts.
    if (birthDate == QLatin1String("N/A"))
        return std::nullopt;
    QDate birth;
    try {
        birth = platform::StrToDate(birthDate);
    } catch (const platform::ConvertError&) {
        return std::nullopt;
    }
    if (!birth.isValid())
        return std::nullopt;

    BirthdayFacts facts;
    // Qt's dayOfWeek runs from 1 (Monday) to 7 (Sunday); % 7 + 1 maps Sunday 7 to 1, Monday 1 to 2
    // and Saturday 6 to 7.
    facts.Weekday = birth.dayOfWeek() % 7 + 1; // Qt counts from Monday
    // 29 February waits for the next leap year; one comes within eight years.
    for (int year = today.year(); !facts.Birthday.isValid(); ++year)
        facts.Birthday = QDate(year, birth.month(), birth.day());
    // In a common year, the birthday of 29 February has passed once February is over.
    QDate passed(today.year(), birth.month(), birth.day());
    if (!passed.isValid())
        passed = QDate(today.year(), 3, 1);
    // Example: born 29.02.2000, today 28.02.2023. Passed is 1.3.2023 and today is before it, so
    // the age is 23 - 1 = 22. On 1.3.2023 the age is 23, while Birthday is 29.02.2024.
    facts.Age = today.year() - birth.year() - (today < passed ? 1 : 0);
    facts.DaysToBirthday = today.daysTo(facts.Birthday);
    facts.Zodiac = ZodiacSign(birthDate);
    return facts;
}

SqlQuery PlayerProfileQuery(const QString& name)
{
    return MatchListQuery::PlayerCard(name);
}

PlayerProfile ReadPlayerProfile(const db::DataSet& rows)
{
    PlayerProfile profile;
    // Reads the record the data set stands on; with no records every field keeps its default, id
    // 0.
    if (rows.RecordCount() == 0)
        return profile;
    profile.Id = rows.FieldByName(QStringLiteral("id_p")).AsInteger();
    profile.Name = rows.FieldByName(QStringLiteral("name_p")).AsString();
    profile.Pro = rows.FieldByName(QStringLiteral("pro_p")).AsString();
    profile.Lives = rows.FieldByName(QStringLiteral("lives_p")).AsString();
    profile.Categories = ReadCategoryFlags(rows);
    return profile;
}

SqlQuery UserCategoriesQuery(int playerId)
{
    return {QStringLiteral("select * from players where id_p=:1"), {playerId}};
}

std::optional<CategoryFlags> ReadUserCategories(const db::DataSet& rows)
{
    // Zero rows (no such player) or several rows give no flags.
    if (rows.RecordCount() != 1)
        return std::nullopt;
    return ReadCategoryFlags(rows);
}

std::vector<UserCategory> CategoriesOf(const CategoryFlags& flags,
                                       const std::array<QString, kUserCategoryCount>& names)
{
    std::vector<UserCategory> member;
    // Number is the flag's index, 0 to 9, not a running count of the result.
    for (int i = 0; i < kUserCategoryCount; ++i)
        if (flags[i])
            member.push_back({i, names[i]});
    return member;
}

void SaveUserCategories(db::Connection& user, db::Connection& main, int playerId,
                        const CategoryFlags& flags)
{
    // setParams is the ten flags followed by the id, fitting the update's :1 to :10 and :11. The
    // same list serves both databases.
    const QVariantList values = FlagValues(flags);
    const QString where = QStringLiteral(" where id_p=:%1").arg(kUserCategoryCount + 1);
    const QVariantList setParams = values + QVariantList{playerId};
    {
        db::Transaction transaction(user);
        // Execute's result is compared with 0: when no row was updated he has no player_categories
        // row yet, so one is inserted.
        if (user.Execute(QStringLiteral("update player_categories set") + CategorySetList() + where,
                         setParams) == 0) {
            // Builds ":1,:2,...,:11"; the insert's values are the id first and then the flags, in
            // the table's column order.
            QString marks = QStringLiteral(":1");
            for (int i = 2; i <= kUserCategoryCount + 1; ++i)
                marks += QStringLiteral(",:%1").arg(i);
            user.Execute(QStringLiteral("insert into player_categories values (") + marks + ')',
                         QVariantList{playerId} + values);
        }
        // The main database is written only after this commit, outside the transaction.
        transaction.Commit();
    }
    // The players table has the same cat0 to cat9 columns, so the same statement tail and
    // parameters serve.
    main.Execute(QStringLiteral("update players set") + CategorySetList() + where, setParams);
}

SqlQuery PlayerMatchQuery(int playerId, const QString& condition, const QVariantList& params)
{
    // His name is in every row: the names are listed names.
    SqlQuery query{
        QStringLiteral("select ") + ListedNameColumn("player1") + QStringLiteral(", ") +
            ListedNameColumn("player2") +
            QStringLiteral(
                ", player2.country_p, tour.country_t, "
                "tour.name_t, tour.id_t, tour.bdate_t, tour.rank_t, rounds.name_r, game.id_r_g, "
                "game.result_g, game.date_g from players as player1, players as player2, tours as "
                "tour, rounds, matches as game where player1.id_p=game.id1_g and "
                "player2.id_p=game.id2_g and tour.id_t=game.id_t_g and rounds.id_r=game.id_r_g and "
                "(game.id1_g=:1 or game.id2_g=:1)"),
        {playerId}};
    // The condition is wrapped in parentheses so that an "or" inside it cannot widen the player
    // filter.
    if (!condition.isEmpty())
        query.text += QStringLiteral(" and (") + condition + QLatin1Char(')');
    // Matches are sorted by date first, then by tournament start and round id, so matches of one
    // day or with no date keep tournament and round order. The readers rely on this oldest-first
    // order.
    query.text += QStringLiteral(" order by game.date_g, tour.bdate_t, rounds.id_r");
    // These are appended after the player's id, so the first of `params` binds to :2.
    query.params += params;
    return query;
}

namespace {

// The columns of a player's match list in a data set; the loser's country is named by
// `loserCountry` ("country_p" when it is the only country of the statement).
class MatchColumns
{
  public:
    // Each column is looked up once; Read and ReadNumbersAndDates then take the values of whatever
    // record the data set stands on.
    MatchColumns(const db::DataSet& rows, const QString& loserCountry)
        : m_player1(rows.FieldByName(QStringLiteral("player1.name_p"))),
          m_player2(rows.FieldByName(QStringLiteral("player2.name_p"))),
          m_opponentCountry(rows.FieldByName(loserCountry)),
          m_tourCountry(rows.FieldByName(QStringLiteral("country_t"))),
          m_tourName(rows.FieldByName(QStringLiteral("name_t"))),
          m_tourId(rows.FieldByName(QStringLiteral("id_t"))),
          m_tourStart(rows.FieldByName(QStringLiteral("bdate_t"))),
          m_tourRank(rows.FieldByName(QStringLiteral("rank_t"))),
          m_roundName(rows.FieldByName(QStringLiteral("name_r"))),
          m_roundId(rows.FieldByName(QStringLiteral("id_r_g"))),
          m_result(rows.FieldByName(QStringLiteral("result_g"))),
          m_matchDate(rows.FieldByName(QStringLiteral("date_g")))
    {
    }

    // The record the data set stands on.
    void Read(PlayerMatchRow& row) const
    {
        row.Player1Name = m_player1.AsString();
        row.Player2Name = m_player2.AsString();
        row.OpponentCountry = m_opponentCountry.AsString();
        row.TourCountry = m_tourCountry.AsString();
        row.TourName = m_tourName.AsString();
        row.RoundName = m_roundName.AsString();
        row.Result = m_result.AsString();
        ReadNumbersAndDates(row);
    }

    void ReadNumbersAndDates(PlayerMatchRow& row) const
    {
        // An empty or unreadable id, rank or round falls back to 0, -1 or 0, the values
        // PlayerMatchRow uses for none.
        row.TourId = IntegerOr(m_tourId, 0);
        row.TourStart = DateOf(m_tourStart);
        row.TourRank = IntegerOr(m_tourRank, -1);
        row.RoundId = IntegerOr(m_roundId, 0);
        row.MatchDate = DateOf(m_matchDate);
    }

    // The text columns of every record. Names, countries, tournaments, rounds and results
    // repeat down a long list: each text is decoded once and shared.
    struct Texts
    {
        QStringList player1, player2, opponentCountry, tourCountry, tourName, roundName, result;
    };
    Texts ReadTexts(const db::DataSet& rows) const
    {
        // TakeTexts indexes these lists by record number from the first, so each list must hold
        // one entry per record in data-set order.
        return {rows.RepeatedTexts(m_player1),         rows.RepeatedTexts(m_player2),
                rows.RepeatedTexts(m_opponentCountry), rows.RepeatedTexts(m_tourCountry),
                rows.RepeatedTexts(m_tourName),        rows.RepeatedTexts(m_roundName),
                rows.RepeatedTexts(m_result)};
    }
    static void TakeTexts(const Texts& texts, qsizetype i, PlayerMatchRow& row)
    {
        row.Player1Name = texts.player1[i];
        row.Player2Name = texts.player2[i];
        row.OpponentCountry = texts.opponentCountry[i];
        row.TourCountry = texts.tourCountry[i];
        row.TourName = texts.tourName[i];
        row.RoundName = texts.roundName[i];
        row.Result = texts.result[i];
    }

  private:
    db::Field m_player1, m_player2, m_opponentCountry, m_tourCountry, m_tourName, m_tourId,
        m_tourStart, m_tourRank, m_roundName, m_roundId, m_result, m_matchDate;
};

} // namespace

PlayerMatchList ReadPlayerMatches(db::DataSet& rows)
{
    const MatchColumns columns(rows, QStringLiteral("country_p"));
    // The rows come oldest first: the newest goes to the front.
    PlayerMatchList matches(size_t(rows.RecordCount()));
    // Filling from the back puts the first row, the oldest, at the end. With three records, record
    // 1 goes to index 2 and record 3 to index 0.
    auto next = matches.rbegin();
    // The loop also stops at rend, so more records than RecordCount reported cannot write past the
    // list.
    for (rows.First(); !rows.Eof() && next != matches.rend(); rows.Next())
        columns.Read(*next++);
    return matches;
}

bool IsUnfilteredPlayerView(const db::DataSet& view, int playerId)
{
    // Only the statement text is compared, against the one built from the reset filter for this
    // player; an inactive data set never counts.
    const SqlQuery unfiltered =
        MatchListQuery::PlayerView(MatchFilter::ResetState(), playerId, std::nullopt);
    return view.Active() && view.CommandText() == unfiltered.text;
}

PlayerMatchList ReadPlayerViewMatches(db::DataSet& view)
{
    const MatchColumns columns(view, QStringLiteral("player2.country_p"));
    const db::Field winner = view.FieldByName(QStringLiteral("player1.id_p"));
    const db::Field loser = view.FieldByName(QStringLiteral("player2.id_p"));
    // The record number is kept so that the view can be put back after the loop has walked it.
    const int current = view.RecNo();
    PlayerMatchList matches;
    matches.reserve(size_t(view.RecordCount()));
    const MatchColumns::Texts texts = columns.ReadTexts(view);
    // A match repeats when its stats row does: it counts once.
    std::set<std::array<int, 4>> seen;
    // Counts records from the first, so it indexes the lists from ReadTexts.
    qsizetype record = 0;
    for (view.First(); !view.Eof(); view.Next(), ++record) {
        PlayerMatchRow row;
        columns.ReadNumbersAndDates(row);
        // The key is winner id, loser id, tournament and round. The first record with a key is
        // kept; later copies are skipped, texts included.
        if (seen.insert({winner.AsInteger(), loser.AsInteger(), row.TourId, row.RoundId}).second) {
            MatchColumns::TakeTexts(texts, record, row);
            matches.push_back(std::move(row));
        }
    }
    // Only a positive record number is put back; otherwise the view stays where the loop ended.
    if (current > 0)
        view.SetRecNo(current);
    return matches;
}

PlayerListRow PlayerListCells(const PlayerMatchRow& match)
{
    using platform::FormatSettings;
    // No category (-1) leaves the rank text empty for TourCell.
    const QString rank = match.TourRank < 0 ? QString() : QString::number(match.TourRank);
    return {match.Player1Name,
            match.Player2Name,
            MatchGridFill::DateCell(FormatSettings::FormatDate(match.MatchDate),
                                    FormatSettings::FormatDate(match.TourStart)),
            match.Result,
            MatchGridFill::TourCell(match.TourName, rank),
            match.RoundName};
}

int ChampionshipSlotCount(const QDate& today)
{
    // Example: on 15.3.2024 the season is 2023/24, whose championship starts in 2024, giving 2024
    // - 1995 + 1 = 30 slots, the last being "2023/24". From 1 June 2024 there are 31. Dates before
    // 1 June 1994 give 0.
    const int seasonStart = today.month() >= 6 ? today.year() : today.year() - 1;
    // The championship of season S/S+1 starts in S+1.
    return std::max(0, seasonStart + 1 - kFirstChampionshipYear + 1);
}

QString ChampionshipSeasonName(int slot)
{
    // Slot 5 gives start 1999 and "1999/00": the second year is taken modulo 100 and padded to two
    // digits.
    const int start = kFirstChampionshipYear - 1 + slot;
    return QStringLiteral("%1/%2").arg(start).arg((start + 1) % 100, 2, 10, QChar('0'));
}

std::vector<ChampionshipRow> ChampionshipHalves(const std::vector<QString>& record)
{
    const int count = int(record.size());
    // Example with five slots: three rows pair slot 4 with 1, slot 3 with 0, and slot 2 with
    // nothing. With four slots, 3 pairs with 1 and 2 with 0. Zero slots give no rows.
    const int rows = (count + 1) / 2;
    std::vector<ChampionshipRow> halves(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const int newer = count - 1 - r;
        const int older = count - rows - 1 - r;
        halves[size_t(r)][0] = ChampionshipSeasonName(newer);
        halves[size_t(r)][1] = record[size_t(newer)];
        if (older >= 0) {
            halves[size_t(r)][2] = ChampionshipSeasonName(older);
            halves[size_t(r)][3] = record[size_t(older)];
        }
    }
    return halves;
}

PlayerRecord ComputePlayerRecord(const PlayerMatchList& matches, const QString& player,
                                 int championshipSlots)
{
    PlayerRecord record;
    // A negative slot count gives no slots. Every slot starts as kNoChampionship, so the first
    // match found for it takes it.
    record.Championships.assign(size_t(std::max(0, championshipSlots)), kNoChampionship);
    StreakCounter streaks;
    for (const PlayerMatchRow& match : matches) {
        const bool asWinner = IsListedName(match.Player1Name, player);
        const bool asLoser = IsListedName(match.Player2Name, player);

        // Newest first: a slot keeps the furthest round of the newest championship it holds.
        if (match.TourRank == WorldChampionshipCategory && match.TourStart.isValid()) {
            // A championship starting before 1995 clamps to slot 0; one at or beyond the slot
            // count is skipped.
            const size_t slot =
                size_t(std::max(0, match.TourStart.year() - kFirstChampionshipYear));
            if (slot < record.Championships.size() &&
                record.Championships[slot] == kNoChampionship) {
                // A won final shows kChampionshipWon; any other match, won or lost, shows its
                // round's name.
                record.Championships[slot] =
                    match.RoundId == FinalRound && asWinner ? kChampionshipWon : match.RoundName;
            }
        }

        // Tournaments of rank 0 give no title. Matches come newest first, so titles do too.
        if (match.RoundId == FinalRound && asWinner && match.TourRank != 0) {
            record.Titles.push_back({match.TourName, match.TourRank, match.TourCountry,
                                     match.TourStart, match.Player2Name, match.OpponentCountry});
        }

        int frames1 = 0;
        int frames2 = 0;
        try {
            SplitFrameScore(match.Result, frames1, frames2);
        } catch (const platform::ConvertError&) {
            // A result that cannot be read counts 0-0, as on the boards: no win, still a loss.
            frames1 = frames2 = 0;
        }
        // A drawn or walked-over match counts only against its loser.
        if (asWinner && frames1 != frames2)
            streaks.Win();
        // Calls reach the counter in list order, newest first, which StreakCounter needs to fix
        // the current run.
        if (asLoser)
            streaks.Loss();
    }
    record.Streaks = streaks.Result();
    return record;
}

} // namespace core
