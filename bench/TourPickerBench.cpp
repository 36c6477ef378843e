/*
 * Keeps one tournament picker open for the whole run and times refilling its grid for the season
 * with the most tournaments. The constructor shows the picker and fills it once. Register finds
 * radios for that season and for a neighbouring one, and every timed fill is preceded by an
 * untimed fill of the neighbour, so each timed fill really changes the grid. The row hands out the
 * same picker as its window, so the bench object must outlive the registered runs.
 */
#include "TourPickerBench.h"

#include "BareQuery.h"

#include "browser/Tour.h"
#include "core/TourPicker.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"

#include <QCoreApplication>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace bench {

namespace {

// The season (first year; seasons start on 1 June) with the most tournaments; ties go to the
// earliest.
int BusiestSeason(const BareQuery& db)
{
    // A season is the start year minus 1 when the month is before June: a tournament beginning in
    // March 2020 counts in season 2019, one in June 2020 in season 2020.
    return int(db.Integer("select cast(strftime('%Y', bdate_t) as integer) - "
                          "(cast(strftime('%m', bdate_t) as integer) < 6) as season from tours "
                          "group by season order by count(*) desc, season limit 1"));
}

void Settle()
{
    QCoreApplication::processEvents();
}

} // namespace

TourPickerBench::TourPickerBench(services::Services& main)
    : m_picker(std::make_unique<TTourForm>(main, false))
{
    m_picker->show();
    m_picker->Timer1Timer(); // the first filling, of the current season
    Settle();
}

TourPickerBench::~TourPickerBench() = default;

SummaryRow TourPickerBench::Register(const BareQuery& bare, db::Connection& connection) const
{
    const int season = BusiestSeason(bare);
    QRadioButton* radio = m_picker->SeasonRadio(season);
    // The neighbour is the next season, or the previous when the next has no radio; without a
    // neighbour, or without a radio for the season, there is nothing to switch between.
    QRadioButton* before = m_picker->SeasonRadio(season + 1);
    if (!before)
        before = m_picker->SeasonRadio(season - 1);
    if (!radio || !before)
        throw std::runtime_error("the busiest season has no radio");
    const core::SqlQuery query = core::TourPicker::SeasonTours(season);
    const QByteArray sql = db::TranslateJetSql(query.text, [&connection](const QString& table) {
                               return connection.TableColumns(table);
                           }).toUtf8();

    SummaryRow row;
    row.Label = "TourPicker (season " + core::TourPicker::SeasonCaption(season).toStdString() + ")";
    row.Ours = "TourPicker";
    row.Bare = "TourPickerBare";
    row.Rows = bare.Run(sql, query.params);

    // Each fill starts from the next season's list, as a click on the season's radio does.
    TTourForm* picker = m_picker.get();
    // Checks the radio, then calls the fill directly and settles events, so the grid's repaint
    // falls inside the measured fill.
    const auto fill = [picker](QRadioButton* seasonRadio) {
        seasonRadio->setChecked(true);
        picker->FillTourGrid();
        Settle();
    };
    row.Window = m_picker.get();
    row.BeforeOurs = [fill, before] { fill(before); };
    row.RunOurs = [fill, radio] { fill(radio); };
    row.RunBare = [&bare, sql, params = query.params] {
        benchmark::DoNotOptimize(bare.Run(sql, params));
    };
    ConfigureTiming(benchmark::RegisterBenchmark(row.Ours.c_str(),
                                                 [fill, radio, before](benchmark::State& state) {
                                                     // The neighbour's fill is paused, so each timed fill
                                                     // goes from another season's list to this one, as
                                                     // BeforeOurs and RunOurs do for counting and
                                                     // pictures.
                                                     for (auto _ : state) {
                                                         state.PauseTiming();
                                                         fill(before);
                                                         state.ResumeTiming();
                                                         fill(radio);
                                                     }
                                                 }));
    // The bare benchmark repeats the same translated query that counted the rows above.
    RegisterBare(row.Bare, bare, sql, query.params);
    return row;
}

} // namespace bench
