#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The generated content, row by row, before it is written into the database files.
namespace demo {

inline constexpr int kPlaceholderPlayerId = 160;

struct PlayerRow
{
    int id = 0;
    QString name;
    QString country;
    QDate birth; // null: no birth date known
    std::optional<int> rank;
    std::optional<int> points;
    std::optional<int> progress;
    std::optional<qint64> prize;
    std::optional<int> pro;
    QString page;
    std::optional<int> highBreak;
    QString town;
    std::array<bool, 10> categories{};
};

struct TourRow
{
    int id = 0;
    QString name;
    int rank = 0;
    QDate begin;
    QDate end;
    QString country;
    int link = 0; // previous edition of the same event, 0 for the first
    QString prize;
    QString url;
};

struct MatchRow
{
    int winner = 0;
    int loser = 0;
    int tour = 0;
    int round = 0;
    QString result;
    QDate date; // null in some old events
    std::optional<double> odd1;
    std::optional<double> oddx;
    std::optional<double> odd2;
};

struct StatRow
{
    int winner = 0;
    int loser = 0;
    int tour = 0;
    QString stat1;
    QString stat2; // null unless the list is long
};

struct RatingRow
{
    int player = 0;
    int season = 0; // first year
    int rank = 0;
    int total = 0;
    std::optional<int> change;
    std::optional<int> start;
    std::optional<int> previous;
    std::optional<int> thisSeason;
};

struct TodayRow
{
    int tour = 0;
    int player1 = 0;
    int player2 = 0;
    int round = 0;
    int draw = 0;
    QString result; // null until played
    QString current;
    std::optional<double> odd1;
    std::optional<double> oddx;
    std::optional<double> odd2;
};

struct EventRow
{
    int id = 0;
    int season = 0; // last year
    int tour = 0;
    QString acronym;
};

struct PointsRow
{
    int player = 0;
    int season = 0; // last year
    std::array<std::optional<int>, 9> points{};
};

struct RecordRow
{
    int id = 0;
    QString caption;
    QString result;
    QString subCaption;
    QString line1;
    QString line2;
};

struct World
{
    std::vector<PlayerRow> players;
    std::vector<TourRow> tours;
    std::vector<MatchRow> matches;
    std::vector<StatRow> stats;
    std::vector<RatingRow> ratings;
    std::vector<TodayRow> today;
    std::vector<EventRow> events;
    std::vector<PointsRow> points;
    std::vector<RecordRow> records;
    int version = 0;
    QDate dataDate;
    QString newRatingsMark;
    QString lastRatingsMark;
    QString passwordSalt;
};

} // namespace demo
