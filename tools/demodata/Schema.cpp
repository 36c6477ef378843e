/*
 * Builds the SQLite schema of each database file from plain descriptions of tables, columns and
 * indexes. Tables and Indexes pick the description for a DbKind, and Declaration turns a column's
 * Type into a declared type. CreateTables and CreateIndexes each join their statements into one
 * script that sql::Exec runs. FileName and TableNames give callers the file name and the described
 * table names for a kind.
 */
#include "demodata/Schema.h"

#include "demodata/Sql.h"

#include <vector>

namespace demo {

namespace {

// The column kinds the generator knows; each maps to exactly one declared type in Declaration.
enum class Type { Integer, Text, Date, Boolean, Double };

struct Column
{
    QString name;
    Type type;
};

struct Table
{
    QString name;
    std::vector<Column> columns;
    // Only an Integer column with this name becomes INTEGER PRIMARY KEY; an empty key leaves the
    // table without one.
    QString key; // INTEGER PRIMARY KEY column, or empty
};

struct Index
{
    QString table;
    QStringList columns;
    // When set, the index is created UNIQUE, so SQLite rejects a second row with the same values
    // in these columns.
    bool unique = false;
};

// Appends one column for each number from from to to, inclusive, with the number put into format;
// "cat%1" with 0..9 gives cat0 to cat9.
void AddNumbered(std::vector<Column>& columns, const QString& format, int from, int to, Type type)
{
    for (int i = from; i <= to; ++i)
        columns.push_back({format.arg(i), type});
}

// Takes the list by value and appends the ten Boolean category columns after the given ones, so
// players and player_categories both end with cat0..cat9.
std::vector<Column> Categories(std::vector<Column> columns)
{
    AddNumbered(columns, "cat%1", 0, 9, Type::Boolean);
    return columns;
}

std::vector<Table> MainTables()
{
    using enum Type;
    // The points table is an id, a date and event1_p to event9_p: eleven Integer columns.
    std::vector<Column> points = {{"id_p_p", Integer}, {"date_p", Integer}};
    AddNumbered(points, "event%1_p", 1, 9, Integer);
    // Among the main tables, only players, tours and rounds name a key column; the others have no
    // INTEGER PRIMARY KEY.
    return {
        {"players",
         Categories({{"id_p", Integer},
                     {"name_p", Text},
                     {"country_p", Text},
                     {"date_p", Date},
                     {"rank_p", Integer},
                     {"point_p", Integer},
                     {"progress_p", Integer},
                     {"prize_p", Integer},
                     {"pro_p", Integer},
                     {"pin_p", Text},
                     {"hmb_p", Integer},
                     {"lives_p", Text}}),
         "id_p"},
        {"matches",
         {{"id1_g", Integer},
          {"id2_g", Integer},
          {"id_t_g", Integer},
          {"id_r_g", Integer},
          {"result_g", Text},
          {"date_g", Date},
          {"odd1", Double},
          {"oddx", Double},
          {"odd2", Double}},
         {}},
        {"stats",
         {{"id1_s", Integer},
          {"id2_s", Integer},
          {"idt_s", Integer},
          {"stat1_s", Text},
          {"stat2_s", Text}},
         {}},
        {"tours",
         {{"id_t", Integer},
          {"name_t", Text},
          {"rank_t", Integer},
          {"bdate_t", Date},
          {"edate_t", Date},
          {"country_t", Text},
          {"link_t", Integer},
          {"prize_t", Text},
          {"url_t", Text}},
         "id_t"},
        {"rounds", {{"id_r", Integer}, {"name_r", Text}}, "id_r"},
        {"ratings",
         {{"id_p_r", Integer},
          {"date_r", Integer},
          {"rank_r", Integer},
          {"total_r", Integer},
          {"pm_r", Integer},
          {"start_r", Integer},
          {"prev_r", Integer},
          {"this_r", Integer}},
         {}},
        {"version", {{"ver", Integer}, {"dat", Date}, {"new_r", Text}, {"last_r", Text}}, {}},
        {"url", {{"id_url", Integer}, {"link_url", Text}}, {}},
        {"today",
         {{"tour", Integer},
          {"id1", Integer},
          {"id2", Integer},
          {"round", Integer},
          {"draw", Integer},
          {"result", Text},
          {"curr", Text},
          {"odd1", Double},
          {"oddx", Double},
          {"odd2", Double}},
         {}},
        {"points", points, {}},
        {"events",
         {{"id_e", Integer}, {"date_e", Integer}, {"id_t_e", Integer}, {"acronim_e", Text}},
         {}},
        {"records",
         {{"id", Integer},
          {"CapEng", Text},
          {"Result", Text},
          {"SubCap", Text},
          {"String1", Text},
          {"String2", Text}},
         {}},
        {"links", {{"category", Text}, {"name", Text}, {"link", Text}, {"lang_id", Integer}}, {}},
    };
}

std::vector<Table> MyDataTables()
{
    using enum Type;
    // The player_presets columns come in this order: name_preset, Y01 to Y07, the five flags WC to
    // QL, the two dates, COUNTRY, OPPONENT, then four Boolean flags.
    std::vector<Column> presets = {{"name_preset", Text}};
    AddNumbered(presets, "Y0%1", 1, 7, Boolean);
    for (const char* kind : {"WC", "RT", "IT", "PL", "QL"})
        presets.push_back({kind, Boolean});
    presets.insert(presets.end(), {{"DT1", Date},
                                   {"DT2", Date},
                                   {"COUNTRY", Integer},
                                   {"OPPONENT", Integer},
                                   {"ALL", Boolean},
                                   {"WIN", Boolean},
                                   {"LOS", Boolean},
                                   {"RET", Boolean}});
    return {
        {"categories", {{"id_cat", Integer}, {"name_cat", Text}}, {}},
        {"player_categories", Categories({{"id_p", Integer}}), {}},
        {"player_presets", presets, {}},
    };
}

std::vector<Table> BetsTables()
{
    using enum Type;
    return {
        {"bets",
         {{"id_s", Integer},
          {"date_s", Date},
          {"p1_s", Text},
          {"p2_s", Text},
          {"tour_s", Text},
          {"round_s", Text},
          {"pick_s", Integer},
          {"type_s", Integer},
          {"bookie_s", Integer},
          {"value_s", Double},
          {"odds_s", Double},
          {"stake_s", Double},
          {"result_s", Boolean},
          {"outcome_s", Boolean},
          {"return_s", Boolean}},
         {}},
        {"combo",
         {{"id_c", Integer},
          {"date_c", Date},
          {"p1_c", Text},
          {"p2_c", Text},
          {"tour_c", Text},
          {"round_c", Text},
          {"pick_c", Integer},
          {"type_c", Integer},
          {"value_c", Double},
          {"odds_c", Double}},
         {}},
        {"bookies", {{"id_b", Integer}, {"name_b", Text}, {"url_b", Text}}, {}},
        {"types", {{"id_t", Integer}, {"name_t", Text}}, {}},
    };
}

std::vector<Table> Tables(DbKind kind)
{
    using enum Type;
    // Notes and Matches both describe a table named notes, with different columns; each kind has
    // its own file name in FileName.
    switch (kind) {
    case DbKind::Main:
        return MainTables();
    case DbKind::MyData:
        return MyDataTables();
    case DbKind::Notes:
        return {{"notes", {{"id", Integer}, {"Note", Text}}, {}}};
    case DbKind::Matches:
        return {{"notes",
                 {{"id1_p", Integer},
                  {"id2_p", Integer},
                  {"id_t", Integer},
                  {"id_r", Integer},
                  {"Note", Text}},
                 {}}};
    case DbKind::Links:
        // The first column is written 0 and never read; the second is the language filter.
        return {{"links",
                 {{"id", Integer},
                  {"lang_id", Integer},
                  {"category", Text},
                  {"name", Text},
                  {"link", Text}},
                 {}}};
    case DbKind::Bets:
        return BetsTables();
    }
    // Reached only for a value outside the enum; it yields no tables.
    return {};
}

// Indexes for the lookups and joins that the windows run.
std::vector<Index> Indexes(DbKind kind)
{
    switch (kind) {
    case DbKind::Main:
        return {
            {"players", {"name_p"}},
            {"players", {"rank_p"}},
            // Winner first: serves a player's wins and a pair's meetings alike. Both
            // hold every column: a player's matches lie scattered over the whole table,
            // and his list is then read from a few adjacent index pages instead.
            {"matches",
             {"id1_g", "id2_g", "date_g", "id_t_g", "id_r_g", "result_g", "odd1", "oddx", "odd2"}},
            {"matches",
             {"id2_g", "id1_g", "date_g", "id_t_g", "id_r_g", "result_g", "odd1", "oddx", "odd2"}},
            {"matches", {"id_t_g", "id_r_g"}},
            {"stats", {"id1_s", "id2_s", "idt_s"}},
            {"tours", {"bdate_t"}},
            {"tours", {"name_t"}},
            {"ratings", {"date_r"}},
            {"ratings", {"id_p_r"}},
            {"today", {"tour", "round", "draw"}},
            {"points", {"id_p_p"}},
            {"events", {"date_e"}},
            {"links", {"category"}}};
    case DbKind::MyData:
        // player_categories is unique on id_p, so each player has at most one category row.
        return {{"categories", {"id_cat"}},
                {"player_categories", {"id_p"}, true},
                {"player_presets", {"name_preset"}}};
    case DbKind::Notes:
        return {{"notes", {"id"}}};
    case DbKind::Matches:
        return {{"notes", {"id1_p", "id2_p", "id_t", "id_r"}}};
    case DbKind::Links:
        return {{"links", {"category"}}};
    case DbKind::Bets:
        return {{"bets", {"id_s"}}, {"bookies", {"name_b"}}, {"types", {"id_t"}}};
    }
    return {};
}

// Every identifier is double-quoted, which lets names such as ALL, an SQL keyword, serve as column
// names.
QString Quoted(const QString& name)
{
    return '"' + name + '"';
}

QString Declaration(const Column& column, const QString& key)
{
    QString text = Quoted(column.name) + ' ';
    switch (column.type) {
    case Type::Integer:
        // The key is honoured only here, so a key naming a column of another type is ignored.
        text += column.name == key ? "INTEGER PRIMARY KEY" : "INTEGER";
        break;
    case Type::Text:
        // NOCASE makes comparisons, sorting and the indexes on these columns ignore ASCII letter
        // case.
        text += "TEXT COLLATE NOCASE";
        break;
    case Type::Date:
        text += "DATETIME";
        break;
    case Type::Boolean:
        // A Boolean column left out of an INSERT reads 0 rather than NULL.
        text += "BOOLEAN DEFAULT 0";
        break;
    case Type::Double:
        text += "DOUBLE";
        break;
    }
    return text;
}

} // namespace

QString FileName(DbKind kind)
{
    // An out-of-range kind gives an empty string.
    switch (kind) {
    case DbKind::Main:
        return "viveded.mdb";
    case DbKind::MyData:
        return "MyData.mdb";
    case DbKind::Notes:
        return "mynotes.mdb";
    case DbKind::Matches:
        return "mymatches.mdb";
    case DbKind::Links:
        return "mylinks.mdb";
    case DbKind::Bets:
        return "mybets.mdb";
    }
    return {};
}

void CreateTables(sqlite3* db, DbKind kind)
{
    QString script;
    for (const Table& table : Tables(kind)) {
        QStringList columns;
        for (const Column& column : table.columns)
            columns << Declaration(column, table.key);
        // Each table becomes one statement ending in ";\n", and the whole script goes to sql::Exec
        // at once.
        script += "CREATE TABLE " + Quoted(table.name) + " (" + columns.join(", ") + ");\n";
    }
    // Written as literal text rather than as a Table, so it bypasses Declaration: its columns get
    // no collation and are NOT NULL.
    if (kind == DbKind::Main)
        script +=
            "CREATE TABLE \"db_password\" (\"salt\" TEXT NOT NULL, \"hash\" TEXT NOT NULL);\n";
    sql::Exec(db, script);
}

void CreateIndexes(sqlite3* db, DbKind kind)
{
    QString script;
    for (const Index& index : Indexes(kind)) {
        QStringList quoted;
        for (const QString& column : index.columns)
            quoted << Quoted(column);
        // The name is built from the table and the columns, for example
        // ix_stats_id1_s_id2_s_idt_s, so two entries with the same table and column list would
        // give the same name.
        const QString name = "ix_" + index.table + '_' + index.columns.join('_');
        script += QString(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + Quoted(name) +
                  " ON " + Quoted(index.table) + " (" + quoted.join(", ") + ");\n";
    }
    sql::Exec(db, script);
}

void CreateSchema(sqlite3* db, DbKind kind)
{
    // The tables must exist before CreateIndexes refers to them.
    CreateTables(db, kind);
    CreateIndexes(db, kind);
}

QStringList TableNames(DbKind kind)
{
    QStringList names;
    // Names come in the order of Tables(kind); db_password, which CreateTables adds separately, is
    // not among them.
    for (const Table& table : Tables(kind))
        names << table.name;
    return names;
}

} // namespace demo
