/*
 * Times the pair picker's fill, on one window kept open for every run, against a bare run of the
 * empty-text name search. Register times Timer1Timer plus event processing. It checks that the
 * window's data set ran exactly the measured query text, then translates that text with the main
 * connection's column lists.
 */
#include "PairPickerBench.h"

#include "BareQuery.h"
#include "FirstShowing.h"

#include "browser/History.h"
#include "core/PlayerSearch.h"
#include "platform/db/JetSql.h"
#include "shell/Main.h"

#include <QComboBox>
#include <QCoreApplication>

#include <stdexcept>

namespace bench {

PairPickerFill::PairPickerFill(TMainForm& form) : m_form(form)
{
    m_picker = std::make_unique<THistoryForm>(form);
    m_picker->show();
}

PairPickerFill::~PairPickerFill() = default;

SummaryRow PairPickerFill::Register(const BareQuery& bare) const
{
    THistoryForm& picker = *m_picker;
    const auto fill = [&picker] {
        picker.Timer1Timer();
        QCoreApplication::processEvents();
    };
    SummaryRow row;
    row.Label = "PairPicker (first filling, empty texts)";
    row.Ours = "PairPicker";
    row.Bare = "PairPickerBare";
    // Every run reuses this one picker, which the constructor opened.
    row.Window = m_picker.get();
    row.RunOurs = fill;
    if (InFirstShowingProcess())
        return row;

    // One untimed fill, so the data set holds the query the window ran.
    fill();
    const core::SqlQuery query = core::PlayerSearch::NameQuery(QString());
    if (picker.ADODataSet1.CommandText() != query.text)
        throw std::runtime_error("PairPicker: the window ran another query than the one measured");
    const QByteArray sql = db::TranslateJetSql(query.text, [this](const QString& table) {
                               return m_form.ADOConnection1.TableColumns(table);
                           }).toUtf8();
    row.Rows = bare.Run(sql, query.params);
    // bare is captured by reference, so it must outlive the row.
    row.RunBare = [&bare, sql, params = query.params] {
        benchmark::DoNotOptimize(bare.Run(sql, params));
    };
    ConfigureTiming(benchmark::RegisterBenchmark(row.Ours.c_str(), [fill](benchmark::State& state) {
        for (auto _ : state)
            fill();
    }));
    RegisterBare(row.Bare, bare, sql, query.params);
    return row;
}

} // namespace bench
