#pragma once

#include "core/Bets.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace db {
class Field;
}

namespace core {

// The journal's tables that take a new key: the largest key plus 1.
enum class BetsTable { Bets, Combo, Bookies };

struct BetTypeRow
{
    int id = 0;
    QString name;
};

struct Bookmaker
{
    int id = 0;
    QString name;
    QString url;
};

// The betting journal's own file, "mybets.mdb" beside the program: tables bets, combo,
// bookies and types. Every value goes in as a bound parameter; numbers are written as
// numbers and days as dates, and numbers an older file holds as texts ("1,85") still read.
// Errors of the file leave as db::Error.
class BetsDatabase
{
  public:
    static QString FileName() { return QStringLiteral("mybets.mdb"); }
    // The file beside the program, or the one a test names.
    explicit BetsDatabase(const QString& connectionString = DefaultConnectionString());
    static QString DefaultConnectionString();

    db::Connection& Connection() { return m_connection; }

    // Opens the file and makes sure it is the journal's: its four tables with their columns.
    // Throws db::Error naming the file and saying in plain words what is wrong (missing,
    // empty, no database, a table or column missing), where SQLite's words alone would
    // leave the user guessing which file is meant.
    void CheckFile();

    int MaxKey(BetsTable table);
    int NextKey(BetsTable table) { return MaxKey(table) + 1; }

    // Every row with its bookmaker's and type's names (null when that row is missing),
    // the newest bet first, the legs of an accumulator in the order they were placed.
    std::vector<BetRow> Bets();
    // The rows not settled yet, in the same order.
    std::vector<BetRow> OpenBets();
    // The statement behind the two (the names come from their own small tables).
    static QString BetsQuery(bool openOnly);

    std::vector<BetTypeRow> Types();     // by id
    std::vector<Bookmaker> Bookmakers(); // by id
    std::optional<int> BookmakerId(const QString& name);
    std::optional<int> TypeId(const QString& name);

    // Writes the row under row.id (the flags as given); returns the new row's key.
    qint64 InsertBet(const BetRow& row);
    // One row: its status by hand, or its outcome from the match (returned stays as is).
    void SetStatus(const BetKey& key, BetStatus status);
    void SetOutcome(const BetKey& key, bool won);
    // The stake of every leg of the bet; the odds of one row.
    void SetStake(int betId, double stake);
    void SetOdds(const BetKey& key, double odds);
    // The bet with all its legs.
    void DeleteBet(int betId);

    // A number column that may hold a number or an older file's text; NaN (outside every
    // bound) when it holds nothing or a text that is no number.
    static double Number(const db::Field& field);
    static double Number(const QVariant& value);

  private:
    std::vector<BetRow> ReadBets(bool openOnly);
    // id -> name of a two-column query.
    QHash<int, QString> Names(const QString& sql);

    db::Connection m_connection;
};

} // namespace core
