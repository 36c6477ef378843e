/*
 * Times the frame-score sheet of the match whose frame list is longest, beside bare runs of the
 * three country look-ups the sheet makes. SheetSubject::Find picks the stats row with the longest
 * pair of frame lists, finds its match through the players and the tournament, and reads the texts
 * the sheet is opened with. Register first checks that the match result counts as many frames as
 * the list holds. Outside a first-showing process it opens one sheet to check that its last query
 * is the tournament's country look-up, translates the three queries, sums their rows from one bare
 * pass and registers both sides. One shared slot keeps the window of the last run open until
 * BeforeOurs closes it.
 */
#include "FrameSheetBench.h"

#include "BareQuery.h"
#include "FirstShowing.h"

#include "browser/Lik.h"
#include "core/FrameSheet.h"
#include "core/MatchGridFill.h"
#include "core/ResultParsers.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// The time in milliseconds the window is held to in the summary.
constexpr double kWindowGoalMs = 100;

void Settle()
{
    QCoreApplication::processEvents();
}

// What the sheet is opened with, as the indicator hands it over.
struct SheetSubject
{
    QString List;
    QString Player1;
    QString Player2;
    QString Tour;
    QString Result;
    QString Round;
    QString Date;

    static SheetSubject Find(const BareQuery& db)
    {
        // Longest combined frame lists first; a result of 0 is read as an empty stats table.
        const qint64 stats = db.Integer(
            "select rowid from stats order by length(stat1_s) + length(stat2_s) desc limit 1");
        if (stats == 0)
            throw std::runtime_error("FrameSheet: the database holds no frame scores");
        // A subquery for the first match with the same two players and tournament as the chosen
        // stats row, spliced into each look-up below.
        const QByteArray match =
            "(select m.rowid from matches m join stats s on m.id1_g = s.id1_s and m.id2_g = "
            "s.id2_s and m.id_t_g = s.idt_s where s.rowid = " +
            QByteArray::number(stats) + " limit 1)";
        auto statsText = [&](const char* column) {
            return db.Text(QByteArray("select ") + column +
                           " from stats where rowid = " + QByteArray::number(stats));
        };
        // Each select is given a where clause on that match's rowid, so all the fields come from
        // the same match.
        auto matchText = [&](const QByteArray& select) {
            return db.Text(select + " where m.rowid = " + match);
        };
        SheetSubject s;
        s.List = core::MatchGridFill::FrameScoreList(statsText("stat1_s"), statsText("stat2_s"));
        s.Player1 = matchText("select name_p from matches m join players on id_p = m.id1_g");
        s.Player2 = matchText("select name_p from matches m join players on id_p = m.id2_g");
        s.Tour = matchText("select name_t from matches m join tours on id_t = m.id_t_g");
        s.Result = matchText("select result_g from matches m");
        s.Round = matchText("select name_r from matches m join rounds on id_r = m.id_r_g");
        // Formats the date as day.month.year, for example 05.03.2021.
        s.Date = matchText("select strftime('%d.%m.%Y', date_g) from matches m");
        return s;
    }
};

} // namespace

FrameSheetBench::FrameSheetBench(services::Services& main) : m_main(main) {}

SummaryRow FrameSheetBench::Register(const BareQuery& bare, db::Connection& connection) const
{
    services::Services& main = m_main;
    const SheetSubject s = SheetSubject::Find(bare);
    // The count of rows the sheet builds from the list, which the result's frame count must match.
    const int frames = int(core::FrameSheetRows(s.List).size());
    // A count that disagrees would stop the window at its "Error" box.
    if (core::CountFramesPlayed(s.Result) != frames)
        throw std::runtime_error("FrameSheet: the result of the longest list counts other frames");
    const auto open = [&main, s] {
        auto sheet = std::make_unique<TLikForm>(main, s.List, s.Player1, s.Player2, s.Tour,
                                                s.Result, s.Round, s.Date);
        sheet->show();
        Settle();
        return sheet;
    };

    SummaryRow row;
    row.Label = "FrameSheet (" + std::to_string(frames) + " frames, " + s.Player1.toStdString() +
                " - " + s.Player2.toStdString() + ")";
    row.Ours = "FrameSheet";
    row.Bare = "FrameSheetBare";
    row.LimitMs = kWindowGoalMs;
    // One window per run, as timed: the last one closed before the next is made.
    const auto last = std::make_shared<std::unique_ptr<TLikForm>>();
    row.BeforeOurs = [last] {
        last->reset();
        Settle();
    };
    row.RunOurs = [open, last] { *last = open(); };
    row.LastWindow = [last] { return static_cast<QWidget*>(last->get()); };
    if (InFirstShowingProcess())
        return row;

    const std::vector<core::SqlQuery> queries = {core::PlayerCountryQuery(s.Player1),
                                                 core::PlayerCountryQuery(s.Player2),
                                                 core::TourCountryQuery(s.Tour)};
    // The sheet made here is destroyed at the end of the statement; only its last query is
    // compared, which must be the tournament's country look-up.
    if (open()->ADODataSet1.CommandText() != queries.back().text)
        throw std::runtime_error("FrameSheet: the window ran other queries than the ones measured");
    std::vector<QByteArray> sql;
    for (const core::SqlQuery& query : queries)
        sql.push_back(db::TranslateJetSql(query.text, [&connection](const QString& table) {
                          return connection.TableColumns(table);
                      }).toUtf8());

    // The row count is the sum over the three look-ups of a single bare pass.
    row.Rows = 0;
    for (std::size_t i = 0; i < queries.size(); ++i)
        row.Rows += bare.Run(sql[i], queries[i].params);

    ConfigureTiming(benchmark::RegisterBenchmark(row.Ours.c_str(), [open](benchmark::State& state) {
        for (auto _ : state) {
            auto sheet = open();
            state.PauseTiming();
            // Closing the sheet and settling are untimed; only the opening is measured.
            sheet.reset();
            Settle();
            state.ResumeTiming();
        }
    }));
    // `bare` is captured by reference and must outlive the benchmark; the translated texts and the
    // queries are copied in.
    const auto runBare = [&bare, sql, queries] {
        for (std::size_t i = 0; i < queries.size(); ++i)
            benchmark::DoNotOptimize(bare.Run(sql[i], queries[i].params));
    };
    ConfigureTiming(
        benchmark::RegisterBenchmark(row.Bare.c_str(), [runBare](benchmark::State& state) {
            for (auto _ : state)
                runBare();
        }));
    row.RunBare = runBare;
    return row;
}

} // namespace bench
