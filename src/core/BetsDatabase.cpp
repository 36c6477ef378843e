/*
 * Reads and writes the betting journal's file through one connection opened from its connection
 * string. Statements go through Run with positional parameters, or through data sets. ReadBets
 * fills BetRow records from the bets table, attaches bookmaker and type names from two small
 * lookup tables, and orders the rows with the newest bet first. Legs are told apart by rowid: the
 * writes that touch a single row match it together with the bet id, while stake updates and
 * deletion reach every row of a bet.
 */
#include "core/BetsDatabase.h"

#include "core/ConnectionStrings.h"
#include "core/DataFile.h"
#include "platform/db/Command.h"
#include "platform/db/DataSet.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace core {

namespace {

int Run(db::Connection& connection, const QString& sql, const QVariantList& params)
{
    db::Command command(&connection);
    command.SetCommandText(sql);
    // Parameters bind from :1 in list order, so each statement's list follows the numbers in its
    // text.
    for (int i = 0; i < params.size(); ++i)
        command.SetParameter(i + 1, params[i]);
    return command.Execute();
}

// A day as the program stores it; a text that is no day is kept as it stands.
QVariant StoredDay(const QString& text)
{
    const QDate day = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    // Text in dd.MM.yyyy becomes a QDate and is stored as a date; anything else goes in as the
    // text itself.
    return day.isValid() ? QVariant(day) : QVariant(text);
}

// The tables and columns that the journal reads and writes.
const DataFileKind kBetsFile = {
    "The betting journal's file",
    "it holds none of the journal's tables",
    "the journal's file",
    {{"bets",
      {"id_s", "date_s", "p1_s", "p2_s", "tour_s", "round_s", "pick_s", "type_s", "bookie_s",
       "value_s", "odds_s", "stake_s", "result_s", "outcome_s", "return_s"}},
     {"combo",
      {"id_c", "date_c", "p1_c", "p2_c", "tour_c", "round_c", "pick_c", "type_c", "value_c",
       "odds_c"}},
     {"bookies", {"id_b", "name_b", "url_b"}},
     {"types", {"id_t", "name_t"}}},
};

} // namespace

QString BetsDatabase::DefaultConnectionString()
{
    return PlainConnectionString(FileName());
}

BetsDatabase::BetsDatabase(const QString& connectionString) : m_connection(connectionString) {}

double BetsDatabase::Number(const db::Field& field)
{
    return Number(field.Value());
}

double BetsDatabase::Number(const QVariant& value)
{
    // No number at all is no figure: NaN lies outside every bound.
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    // A stored text goes through ReadDecimal, so "1,5" in the file reads as 1.5.
    if (value.typeId() == QMetaType::QString)
        return ReadDecimal(value.toString()).value_or(none);
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A value that does not convert becomes NaN, so it shows as "?" and stays out of the sums.
    return ok ? number : none;
}

void BetsDatabase::CheckFile()
{
    CheckDataFile(m_connection, kBetsFile);
}

int BetsDatabase::MaxKey(BetsTable table)
{
    // The query for a table is queries[table], so the array follows the BetsTable value order:
    // bets, combo, bookies.
    static const char* const queries[] = {"select max(id_s) from bets",
                                          "select max(id_c) from combo",
                                          "select max(id_b) from bookies"};
    db::DataSet set(&m_connection);
    set.SetCommandText(QString::fromLatin1(queries[static_cast<int>(table)]));
    set.Open();
    return set.Fields(0).AsInteger();
}

std::vector<BetRow> BetsDatabase::Bets()
{
    return ReadBets(false);
}

std::vector<BetRow> BetsDatabase::OpenBets()
{
    return ReadBets(true);
}

QString BetsDatabase::BetsQuery(bool openOnly)
{
    // rowid comes first as leg_s, so the column positions match the enum in ReadBets, from Leg at
    // 0 to Return at 15. Open rows are those with result_s false.
    return QStringLiteral("select rowid as leg_s, id_s, date_s, p1_s, p2_s, tour_s, round_s, "
                          "pick_s, type_s, bookie_s, value_s, odds_s, stake_s, result_s, "
                          "outcome_s, return_s from bets") +
           (openOnly ? QStringLiteral(" where result_s=false") : QString());
}

QHash<int, QString> BetsDatabase::Names(const QString& sql)
{
    db::DataSet set(&m_connection);
    set.SetCommandText(sql);
    set.Open();
    QHash<int, QString> names;
    for (; !set.Eof(); set.Next())
        names.insert(set.Fields(0).AsInteger(), set.Fields(1).AsString());
    return names;
}

// The table read as it is stored and ordered here: a join and a sort in SQLite cost ten times
// the plain read on a long journal. The bookmakers and types are a handful of rows. Each row
// goes straight into its record, and the names it repeats share their strings.
std::vector<BetRow> BetsDatabase::ReadBets(bool openOnly)
{
    // Both lookups run before the main read, so each row finds its names without a join.
    const QHash<int, QString> bookies = Names(QStringLiteral("select id_b, name_b from bookies"));
    const QHash<int, QString> types = Names(QStringLiteral("select id_t, name_t from types"));
    std::vector<BetRow> rows;
    {
        // The count runs on the key's index: far less than growing the list as it is read.
        db::DataSet count(&m_connection);
        count.SetCommandText(QStringLiteral("select count(*) from bets") +
                             (openOnly ? QStringLiteral(" where result_s=false") : QString()));
        count.Open();
        rows.reserve(size_t(count.Fields(0).AsInteger()));
    }
    db::RowReader reader(m_connection, BetsQuery(openOnly));
    // Column positions of BetsQuery, in its select order.
    enum {
        Leg,
        Id,
        Date,
        P1,
        P2,
        Tour,
        Round,
        Pick,
        Type,
        Bookie,
        Value,
        Odds,
        Stake,
        Result,
        Outcome,
        Return
    };
    while (reader.Next()) {
        // emplace_back default-constructs the row, so names not found below stay null.
        BetRow& row = rows.emplace_back();
        row.leg = reader.Value(Leg).toLongLong();
        row.id = reader.Integer(Id);
        row.date = reader.Text(Date);
        row.p1 = reader.Text(P1);
        row.p2 = reader.Text(P2);
        row.tour = reader.Text(Tour);
        row.round = reader.Text(Round);
        row.pick = reader.Integer(Pick);
        row.type = reader.Integer(Type);
        row.bookie = reader.Integer(Bookie);
        row.value = Number(reader.Value(Value));
        row.odds = Number(reader.Value(Odds));
        row.stake = Number(reader.Value(Stake));
        row.flags = {reader.Boolean(Result), reader.Boolean(Outcome), reader.Boolean(Return)};
        const auto bookie = bookies.constFind(row.bookie);
        // A bookmaker or type id with no row leaves its name null, which the list shows as "?".
        if (bookie != bookies.cend())
            row.bookieName = *bookie;
        const auto type = types.constFind(row.type);
        if (type != types.cend())
            row.typeName = *type;
    }
    // The newest bet first, the legs of one bet in the order they were placed. A journal
    // whose bets were only added holds them in that order already, the oldest first.
    const auto placed = [](const BetRow& a, const BetRow& b) {
        return a.id != b.id ? a.id < b.id : a.leg < b.leg;
    };
    // When the rows already ascend by id and rowid, two reversals cost less than a sort. Rows 1,
    // 2a, 2b become 2b, 2a, 1, and then each run of one id is turned back, giving 2a, 2b, 1.
    if (std::is_sorted(rows.begin(), rows.end(), placed)) {
        std::reverse(rows.begin(), rows.end());
        for (auto first = rows.begin(); first != rows.end();) {
            const auto last = std::find_if(
                first, rows.end(), [id = first->id](const BetRow& row) { return row.id != id; });
            std::reverse(first, last);
            first = last;
        }
        return rows;
    }
    // Otherwise a full sort gives the same order: id descending, and rowid ascending within an id.
    std::sort(rows.begin(), rows.end(), [](const BetRow& a, const BetRow& b) {
        return a.id != b.id ? a.id > b.id : a.leg < b.leg;
    });
    return rows;
}

std::vector<BetTypeRow> BetsDatabase::Types()
{
    db::DataSet set(&m_connection);
    set.SetCommandText(QStringLiteral("select id_t, name_t from types order by id_t"));
    set.Open();
    std::vector<BetTypeRow> types;
    for (; !set.Eof(); set.Next())
        types.push_back({set.Fields(0).AsInteger(), set.Fields(1).AsString()});
    return types;
}

std::vector<Bookmaker> BetsDatabase::Bookmakers()
{
    db::DataSet set(&m_connection);
    set.SetCommandText(QStringLiteral("select id_b, name_b, url_b from bookies order by id_b"));
    set.Open();
    std::vector<Bookmaker> bookmakers;
    for (; !set.Eof(); set.Next())
        bookmakers.push_back(
            {set.Fields(0).AsInteger(), set.Fields(1).AsString(), set.Fields(2).AsString()});
    return bookmakers;
}

std::optional<int> BetsDatabase::BookmakerId(const QString& name)
{
    db::DataSet set(&m_connection);
    set.SetCommandText(QStringLiteral("select id_b from bookies where name_b=:1"));
    set.SetParameter(1, name);
    set.Open();
    // No bookmaker of that name gives none; with several, the first row the query returns is
    // taken.
    if (set.Eof())
        return std::nullopt;
    return set.Fields(0).AsInteger();
}

std::optional<int> BetsDatabase::TypeId(const QString& name)
{
    db::DataSet set(&m_connection);
    set.SetCommandText(QStringLiteral("select id_t from types where name_t=:1"));
    set.SetParameter(1, name);
    set.Open();
    if (set.Eof())
        return std::nullopt;
    return set.Fields(0).AsInteger();
}

qint64 BetsDatabase::InsertBet(const BetRow& row)
{
    Run(m_connection,
        QStringLiteral(
            "insert into bets values (:1,:2,:3,:4,:5,:6,:7,:8,:9,:10,:11,:12,:13,:14,:15)"),
        {row.id, StoredDay(row.date), row.p1, row.p2, row.tour, row.round, row.pick, row.type,
         row.bookie, row.value, row.odds, row.stake, row.flags.result, row.flags.outcome,
         row.flags.returned});
    db::DataSet set(&m_connection);
    // The largest rowid after the insert is taken as the new row's leg key.
    set.SetCommandText(QStringLiteral("select max(rowid) from bets"));
    set.Open();
    return set.Fields(0).Value().toLongLong();
}

void BetsDatabase::SetStatus(const BetKey& key, BetStatus status)
{
    const BetFlags flags = FlagsOfStatus(status);
    Run(m_connection,
        QStringLiteral("update bets set result_s=:1, outcome_s=:2, return_s=:3"
                       " where id_s=:4 and rowid=:5"),
        {flags.result, flags.outcome, flags.returned, key.id, key.leg});
}

void BetsDatabase::SetOutcome(const BetKey& key, bool won)
{
    // Only the outcome and result flags change; return_s is left as it stands.
    Run(m_connection,
        QStringLiteral("update bets set outcome_s=:1, result_s=true where id_s=:2 and rowid=:3"),
        {won, key.id, key.leg});
}

void BetsDatabase::SetStake(int betId, double stake)
{
    // Matching on id alone sets the stake of every leg, since each leg carries the bet's whole
    // stake.
    Run(m_connection, QStringLiteral("update bets set stake_s=:1 where id_s=:2"), {stake, betId});
}

void BetsDatabase::SetOdds(const BetKey& key, double odds)
{
    Run(m_connection, QStringLiteral("update bets set odds_s=:1 where id_s=:2 and rowid=:3"),
        {odds, key.id, key.leg});
}

void BetsDatabase::DeleteBet(int betId)
{
    // Removes every row of the bet, all its legs at once.
    Run(m_connection, QStringLiteral("delete from bets where id_s=:1"), {betId});
}

} // namespace core
