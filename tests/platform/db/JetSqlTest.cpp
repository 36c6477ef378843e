/*
 * Checks the translation of Jet-dialect SQL into SQLite text through db::TranslateJetSql, and the
 * helpers db::JetFieldNames and db::CastTypes. One table of input and expected pairs drives the
 * exact-output test, and the prefix test runs the same inputs again. Each prefix of an input must
 * either translate or throw db::Error, which covers look-ahead past the end of the text. The
 * malformed and cut-short lists must throw db::Error. Star expansion is tested with a small
 * in-memory column lookup passed as db::ColumnLookup.
 */
#include "platform/db/JetSql.h"
#include "platform/db/Error.h"

#include <QHash>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One translation case: name labels the failure through SCOPED_TRACE, jet is the input, and sqlite
// is the exact expected output, compared byte for byte, so spacing and keyword case matter.
struct Case
{
    const char* name;
    const char* jet;
    const char* sqlite;
};

// A nested, parenthesised inner-join chain. The same text is spliced into both the input and the
// expected output, so the right-join case proves that the whole chain moves to the left of LEFT
// JOIN unchanged.
#define MATCH_JOINS                                                                                \
    "(Players AS Player2 INNER JOIN (Tours INNER JOIN (Rounds INNER JOIN (Players AS Player1 "     \
    "INNER JOIN Matches "                                                                          \
    "ON Player1.ID_P = Matches.ID1_G) ON Rounds.ID_R = Matches.ID_R_G) ON (Tours.ID_T = "          \
    "Matches.ID_T_G) AND "                                                                         \
    "(Tours.ID_T = Matches.ID_T_G)) ON Player2.ID_P = Matches.ID2_G)"
// ON condition of the right join over MATCH_JOINS, repeated verbatim on both sides of the case.
#define STATS_CONDITION                                                                            \
    "(Stats.IDT_S = Matches.ID_T_G) AND (Stats.ID2_S = Matches.ID2_G) AND (Stats.ID1_S = "         \
    "Matches.ID1_G)"

// Only the rewritten parts change: inserted keywords come out in upper case (LIMIT, LEFT JOIN,
// AS), and all other text keeps its spelling. For example, "top 3" is removed after select and "
// LIMIT 3" is appended at the end of that select, inside the subquery's parentheses when TOP is
// there. A right join swaps its operands into a LEFT JOIN and wraps a preceding join chain in
// parentheses.
const Case kCases[] = {
    {"double-quoted text becomes single-quoted",
     R"(select id_p from players where name_p="O'Neil Ray")",
     R"(select id_p from players where name_p='O''Neil Ray')"},
    {"doubled double quote inside text", R"(update links set name="say ""hi""")",
     R"(update links set name='say "hi"')"},
    {"single-quoted text kept", R"(select id_p from t where r like '%ret.%' or n='it''s')",
     R"(select id_p from t where r like '%ret.%' or n='it''s')"},
    {"date literal month/day/year", "select id_t from tours where bdate_t>#06/01/2019#",
     "select id_t from tours where bdate_t>'2019-06-01'"},
    {"date literal with time and single digits", "select 1 from t where d<#6/1/2019 14:05#",
     "select 1 from t where d<'2019-06-01 14:05:00'"},
    {"true and false", "select id_p from players where cat3=true and result_s=False",
     "select id_p from players where cat3=1 and result_s=0"},
    {"true inside text or as a qualified name kept",
     R"(select t.True from t where n="True" and x=TRUE)",
     R"(select t.True AS "t.True" from t where n='True' and x=1)"},
    {"ampersand concatenates", R"sql(select name_p & " (" & country_p & ")" from players)sql",
     "select name_p || ' (' || country_p || ')' from players"},
    {"numbered parameters", "insert into combo values (:1,:2,:10)",
     "insert into combo values (?1,?2,?10)"},
    {"parameter and date inside text kept", R"(select 1 from t where a=':1' and b="#1/1/2000#")",
     "select 1 from t where a=':1' and b='#1/1/2000#'"},
    {"top becomes limit", "select top 3 name_p from players order by rank_p",
     "select name_p from players order by rank_p LIMIT 3"},
    {"top after distinct", "select distinct top 5 name_t from tours",
     "select distinct name_t from tours LIMIT 5"},
    {"top in a subquery",
     "select name_p from players where id_p in (select top 2 id1_g from matches order by date_g "
     "desc) order by name_p",
     "select name_p from players where id_p in (select id1_g from matches order by date_g desc "
     "LIMIT 2) order by "
     "name_p"},
    {"qualified columns of the select list are named",
     "select player1.name_p, tour.id_t, odd1, max(game.date_g), tour.name_t as n from players as "
     "player1, tours as "
     "tour, matches as game",
     R"(select player1.name_p AS "player1.name_p", tour.id_t AS "tour.id_t", odd1, max(game.date_g), tour.name_t as n from players as player1, tours as tour, matches as game)"},
    {"right join of a single table",
     "select odd1 from Stats RIGHT JOIN Matches ON Stats.IDT_S = Matches.ID_T_G where x=1",
     "select odd1 from Matches LEFT JOIN Stats ON Stats.IDT_S = Matches.ID_T_G where x=1"},
    {"right join over a parenthesised join chain",
     "select stat1_s from Stats RIGHT JOIN " MATCH_JOINS " ON " STATS_CONDITION
     " where (matches.id1_g=5)",
     "select stat1_s from " MATCH_JOINS " LEFT JOIN Stats ON " STATS_CONDITION
     " where (matches.id1_g=5)"},
    {"right outer join after a join chain, followed by another join",
     "select z from a inner join b on a.x=b.x right outer join c as k on k.y=b.y inner join d on "
     "d.w=k.w",
     "select z from c as k LEFT JOIN (a inner join b on a.x=b.x) on k.y=b.y inner join d on "
     "d.w=k.w"},
    {"Right as a function is no join", "select Right(name_p, 3) from players",
     "select Right(name_p, 3) from players"},
    {"bracketed names", "select [name p] from [my table]", R"(select "name p" from "my table")"},
    {"operators kept, comment starts split",
     "select id_p from t where rank_t <> 3 and n not like '%/%' and x--1>0",
     "select id_p from t where rank_t <> 3 and n not like '%/%' and x- -1>0"},
};

TEST(JetSqlTest, TranslatesConstructs)
{
    for (const Case& c : kCases) {
        // One test covers every case, so the trace names the case that failed.
        SCOPED_TRACE(c.name);
        // Called without a column lookup, so none of these cases depends on expanding a star.
        EXPECT_EQ(db::TranslateJetSql(QString::fromUtf8(c.jet)).toStdString(), c.sqlite);
    }
}

// Unterminated double-quoted text, a month or day out of range, a day that does not exist in its
// month, a non-digit in a date, an unclosed # and an unclosed bracket must each raise db::Error
// rather than pass through untranslated.
TEST(JetSqlTest, MalformedLiteralsFail)
{
    for (const char* jet :
         {R"(select 1 from t where n="abc)", "select 1 from t where d=#13/45/2019#",
          "select 1 from t where d=#02/30/2024#", "select 1 from t where d=#0a/01/2024#",
          "select 1 from t where d=#06/01/2019", "select [abc from t"}) {
        SCOPED_TRACE(jet);
        EXPECT_THROW(db::TranslateJetSql(QString::fromUtf8(jet)), db::Error);
    }
}

// Statements that stop where the translator looks ahead for more.
TEST(JetSqlTest, StatementCutShortIsASyntaxError)
{
    // Each statement stops where TOP needs its number, where a right join needs its right operand
    // or its ON, or inside an open parenthesis. A non-numeric TOP count must also fail.
    for (const char* jet :
         {"SELECT TOP", "select distinct top", "SELECT TOP ", "select all top  ",
          "select top x from t", "select a from (select top) as s", "select a from b right join",
          "select a from b right outer join c", "select a from b right join (c"}) {
        SCOPED_TRACE(jet);
        EXPECT_THROW(db::TranslateJetSql(QString::fromUtf8(jet)), db::Error);
    }
}

// Every prefix of the statements here either translates or fails with the translator's own
// error: no look-ahead may pass the end of the text.
TEST(JetSqlTest, EveryPrefixTranslatesOrFails)
{
    // Table names are stored in lower case, and the lookup lowers its argument, so "Players" and
    // "players" find the same columns.
    const QHash<QString, QStringList> tables{{"players", {"id_p", "name_p"}}, {"rounds", {"id_r"}}};
    // Captures tables by reference, which is valid because the hash outlives every call in this
    // test.
    const db::ColumnLookup lookup = [&](const QString& table) {
        return tables.value(table.toLower());
    };
    // Adds statements with star expansion and a right join under a lookup, which the kCases inputs
    // do not combine.
    std::vector<QString> statements{
        "select top 3 * from players as a, rounds r where a.id_p=r.id_r",
        "select distinct top 2 r.* from rounds r right join players on r.id_r=id_p"};
    for (const Case& c : kCases)
        statements.push_back(QString::fromUtf8(c.jet));
    for (const QString& statement : statements) {
        // The length runs from 0 up to and including size(), so the empty text and the full
        // statement are both tried.
        for (qsizetype length = 0; length <= statement.size(); ++length) {
            const QString prefix = statement.left(length);
            SCOPED_TRACE(prefix.toStdString());
            // Each prefix is also tried with a trailing space, because a cut keyword followed by
            // whitespace takes a different look-ahead path (for example "SELECT TOP" and "SELECT
            // TOP ").
            for (const QString& text : {prefix, prefix + ' '}) {
                // The result is not compared. Only db::Error is caught, so any other exception or
                // an out-of-range read fails the test.
                try {
                    db::TranslateJetSql(text, lookup);
                } catch (const db::Error&) {
                }
            }
        }
    }
}

TEST(JetSqlTest, SpellsOutStarOverSeveralTables)
{
    const QHash<QString, QStringList> tables{{"players", {"id_p", "name_p"}}, {"rounds", {"id_r"}}};
    const db::ColumnLookup lookup = [&](const QString& table) {
        return tables.value(table.toLower());
    };

    // Over two aliases of one table, the star becomes each alias's columns in FROM order, written
    // as "alias"."column" AS "alias.column". The WHERE clause is left as written.
    EXPECT_EQ(
        db::TranslateJetSql("select * from players as a, players b where a.id_p=b.id_p", lookup),
        R"(select "a"."id_p" AS "a.id_p", "a"."name_p" AS "a.name_p", "b"."id_p" AS "b.id_p", )"
        R"("b"."name_p" AS "b.name_p" from players as a, players b where a.id_p=b.id_p)");
    // In the order of the FROM clause, also across a right join, whose operands swap.
    EXPECT_EQ(
        db::TranslateJetSql(
            "select * from Rounds RIGHT JOIN Players ON (Rounds.id_r = Players.id_p)", lookup),
        R"(select "Rounds"."id_r" AS "Rounds.id_r", "Players"."id_p" AS "Players.id_p", )"
        R"("Players"."name_p" AS "Players.name_p" from Players LEFT JOIN Rounds ON (Rounds.id_r = Players.id_p))");
    // A qualified star expands to that table's columns even when the FROM clause holds other
    // tables.
    EXPECT_EQ(db::TranslateJetSql("select r.* from rounds r, players", lookup),
              R"(select "r"."id_r" AS "r.id_r" from rounds r, players)");
    // One table, an unknown table or a subquery: left to SQLite.
    for (const char* kept : {"select * from players", "select * from players, nowhere",
                             "select * from players, (select 1 as x) as s"}) {
        SCOPED_TRACE(kept);
        // These statements must come back unchanged.
        EXPECT_EQ(db::TranslateJetSql(kept, lookup), kept);
    }
}

TEST(JetSqlTest, FieldNamesQualifyOnlyRepeatedColumns)
{
    // A qualifier is kept only when the bare column name repeats, compared without case: name_p
    // and NAME_P both keep theirs, while matches.result_g becomes result_g. An expression such as
    // max(t.x) is kept whole.
    EXPECT_EQ(db::JetFieldNames(
                  {"player1.name_p", "player2.NAME_P", "matches.result_g", "odd1", "max(t.x)"}),
              QStringList({"player1.name_p", "player2.NAME_P", "result_g", "odd1", "max(t.x)"}));
}

// A cast in the outermost select list names its column's type, counted from either end of a *.
TEST(JetSqlTest, CastTypesOfTheColumns)
{
    // columns is the column count of the statement's result, and types is the expected list, one
    // entry per column, with an empty string where no outermost cast names the type.
    struct CastCase
    {
        const char* name;
        const char* sql;
        int columns;
        QStringList types;
    };
    // Worked case "around a star": there are 6 columns, and the casts sit before and after the
    // stars, so index 0 and index 5 get "text" by counting from each end. In "between two stars"
    // no position is fixed, so every entry is empty. In "another statement's count" the count (3)
    // does not fit the 2-item list, so all entries are empty. A cast nested inside an expression
    // or a subquery names nothing, but an outer cast wrapping another cast does.
    const CastCase cases[] = {
        {"named and not",
         "select cast(a as text) as \"x\", b, CAST(c AS Varchar (9)) y from t",
         3,
         {"text", "", "Varchar (9)"}},
        {"around a star",
         "select cast(a as text), *, x.*, cast(b as text) from t, x",
         6,
         {"text", "", "", "", "", "text"}},
        {"between two stars", "select *, cast(a as text), * from t", 5, {"", "", "", "", ""}},
        {"within an expression or a subquery",
         "select cast(a as text) || 'x', (select cast(b as text)), cast(cast(c as integer) as "
         "real) "
         "from t",
         3,
         {"", "", "real"}},
        {"the first select of a union",
         "select cast(a as text), b from t union select b, cast(a as text) from t",
         2,
         {"text", ""}},
        {"another statement's count", "select cast(a as text), b from t", 3, {"", "", ""}},
        {"no select list", "insert into t values (cast(1 as text))", 1, {""}},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison uses QStringList equality, so the length and order of the list matter as
        // well as its entries.
        EXPECT_EQ(db::CastTypes(c.sql, c.columns), c.types);
    }
}

} // namespace
