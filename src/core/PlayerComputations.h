#pragma once

#include "core/PlayerMatches.h"
#include "core/SqlQuery.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace db {
class Connection;
class DataSet;
} // namespace db

// What is computed about one player: his profile row, the facts of his birthday, his match
// list and what one pass over it gives (streaks, titles, World Championship record), and his
// user categories. Windows that show a player (the player's details, the head-to-head window
// for each of its two) run these and only show the results.
namespace core {

// --- the birth date ---

struct BirthdayFacts
{
    int Weekday = 0; // of the birth date: 1 Sunday to 7 Saturday
    // The birthday of today's year; for 29 February outside a leap year the next 29 February.
    QDate Birthday;
    int Age = 0;               // whole years on today
    qint64 DaysToBirthday = 0; // Birthday - today: negative once it has passed
    int Zodiac = 0;            // sign 0 to 11 (core::ZodiacSign)

    bool IsBirthdayToday() const { return DaysToBirthday == 0; }
};

// The facts of a birth date written "dd.mm.yyyy" on `today`. None for "N/A" (no birth date
// known) or a text that is no date. Someone born on 29 February is a year older from 1 March
// of a common year on, while the day count waits for the next 29 February.
std::optional<BirthdayFacts> ComputeBirthdayFacts(const QString& birthDate, const QDate& today);

// --- user categories ---

inline constexpr int kUserCategoryCount = 10;
using CategoryFlags = std::array<bool, kUserCategoryCount>;

// --- the profile row ---

struct PlayerProfile
{
    int Id = 0;                 // 0 when there is no such player
    QString Name;               // name_p as stored; empty when there is no such player
    QString Pro;                // pro_p, the year he turned professional
    QString Lives;              // lives_p, his town
    CategoryFlags Categories{}; // cat0 to cat9 of the same row
};

// The player's row by name (the same look-up as the main window's player card).
SqlQuery PlayerProfileQuery(const QString& name);
// The first row of PlayerProfileQuery; no row gives id 0, empty texts and no category.
PlayerProfile ReadPlayerProfile(const db::DataSet& rows);

// The player's row by id, for his category flags cat0 to cat9.
SqlQuery UserCategoriesQuery(int playerId);
// The flags of the one row of UserCategoriesQuery; none when not exactly one row came back.
std::optional<CategoryFlags> ReadUserCategories(const db::DataSet& rows);
// A category the player belongs to; its number tells two categories of one name apart.
struct UserCategory
{
    int Number = 0;
    QString Name;

    bool operator==(const UserCategory&) const = default;
};
// The categories whose flag is set, in category order.
std::vector<UserCategory> CategoriesOf(const CategoryFlags& flags,
                                       const std::array<QString, kUserCategoryCount>& names);
// Writes the flags of one player: in the user database his player_categories row is updated
// (an old file may hold several: all are), or inserted when he has none, in one transaction;
// then his row of players in the main database. Throws db::Error; a failure in the main
// database leaves the user database saved.
void SaveUserCategories(db::Connection& user, db::Connection& main, int playerId,
                        const CategoryFlags& flags);

// --- the match list ---

// Every match of the player with both players, the tournament and the round, oldest first;
// with a condition only those that also meet it (Jet SQL, :1 the player's id) (its parameters are
// numbered from ":2" on and come in `params`).
SqlQuery PlayerMatchQuery(int playerId, const QString& condition = QString(),
                          const QVariantList& params = {});
// The rows of PlayerMatchQuery, newest first. An empty or unreadable start date, category
// or round reads as "none" (invalid date, -1, 0) instead of failing.
PlayerMatchList ReadPlayerMatches(db::DataSet& rows);
// Whether the data set holds the player's unfiltered player view: the same matches, newest
// first, so that his details need not read them again.
bool IsUnfilteredPlayerView(const db::DataSet& view, int playerId);
// The matches of such a view, as ReadPlayerMatches gives them; the view stays on its record.
PlayerMatchList ReadPlayerViewMatches(db::DataSet& view);

// One match in a window's six-column list of a player's matches. The date cell ends in "g"
// for the match's own date or "t" for the tournament's start, the tournament cell in its
// category digit (a blank without one): markers the painter turns into colours.
enum PlayerListColumn {
    ListWinner,
    ListLoser,
    ListDate,
    ListResult,
    ListTour,
    ListRound,
    PlayerListColumns
};
using PlayerListRow = std::array<QString, PlayerListColumns>;
PlayerListRow PlayerListCells(const PlayerMatchRow& match);

// --- one pass over the match list ---

struct MatchStreaks
{
    int LongestWin = 0;
    int LongestLoss = 0;
    // The run of the newest counted matches: "3 win", "1 lose"; empty when none counts.
    QString Current;

    bool operator==(const MatchStreaks&) const = default;
};

// A won final of a tournament that is not of the Premier League.
struct TitleRow
{
    QString TourName;
    int Category = 0; // rank_t
    QString TourCountry;
    QDate TourStart;
    QString Opponent; // the runner-up
    QString OpponentCountry;
};

// Texts of a World Championship slot: no match there, or the final won; any other slot holds
// the name of the furthest round reached.
inline const QString kNoChampionship = QStringLiteral("-");
inline const QString kChampionshipWon = QStringLiteral("WON");

struct PlayerRecord
{
    MatchStreaks Streaks;
    std::vector<TitleRow> Titles; // newest first
    // Slot s is the championship that starts in 1995 + s (season 1994+s/95+s); the
    // championships before 1995 share slot 0.
    std::vector<QString> Championships;
};

// The championship slots from 1994/95 to the season of `today` (seasons start on 1 June).
int ChampionshipSlotCount(const QDate& today);
// "1994/95" for slot 0.
QString ChampionshipSeasonName(int slot);

// The record in two halves side by side, newest season at the top left: the left pair of
// columns holds the newer half of the slots (one more when their number is odd), the right
// pair the older half, each pair a season name and its slot's text. No rows without slots.
using ChampionshipRow = std::array<QString, 4>;
std::vector<ChampionshipRow> ChampionshipHalves(const std::vector<QString>& record);

// Streaks, titles and the championship record of `player` (name_p as stored, compared
// exactly) from his matches, newest first, in one pass. A championship row without a start
// date or beyond the last slot has no slot; a result that cannot be read counts 0-0.
PlayerRecord ComputePlayerRecord(const PlayerMatchList& matches, const QString& player,
                                 int championshipSlots);

} // namespace core
