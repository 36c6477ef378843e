#include "Summary.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace bench {

namespace {

// A fixed cost of a few milliseconds is allowed beside a small query, twice the query
// beside a large one.
constexpr double kMaxRatio = 2;
constexpr double kSlackMs = 2;

std::string RowsText(const SummaryRow& row)
{
    return row.Rows > 0 ? std::to_string(row.Rows) : std::string();
}

} // namespace

void SaveScreenshots(const std::vector<SummaryRow>& rows, const QString& folder)
{
    for (const SummaryRow& row : rows) {
        if ((!row.Window && !row.LastWindow) || !row.RunOurs)
            continue;
        if (row.BeforeOurs)
            row.BeforeOurs();
        row.RunOurs();
        QWidget* window = row.Window ? row.Window : row.LastWindow();
        // The window painted anew, and what its last paint left on the screen.
        const QString name = folder + '/' + QString::fromStdString(row.Ours);
        const QPixmap screen = window->screen()->grabWindow(window->winId());
        for (const auto& [file, picture] :
             {std::pair(name + ".png", window->grab()), std::pair(name + "-screen.png", screen)}) {
            if (!picture.save(file))
                throw std::runtime_error("cannot write " + file.toStdString());
        }
    }
}

bool CountRuns(const std::vector<SummaryRow>& rows, const std::string& name, int times)
{
    for (const SummaryRow& row : rows) {
        const bool ours = row.Ours == name && row.RunOurs;
        if (!ours && !(row.Bare == name && row.RunBare))
            continue;
        const auto once = [&row, ours](bool counted) {
            if (ours && row.BeforeOurs)
                row.BeforeOurs();
            if (counted)
                CALLGRIND_TOGGLE_COLLECT;
            ours ? row.RunOurs() : row.RunBare();
            if (counted)
                CALLGRIND_TOGGLE_COLLECT;
        };
        once(false);
        for (int i = 0; i < times; ++i)
            once(true);
        std::printf("%s: %d runs counted\n", name.c_str(), times);
        return true;
    }
    return false;
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        const double perUnit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        m_medianMs[run.run_name.function_name] = run.GetAdjustedRealTime() / perUnit * 1e3;
    }
}

void SummaryReporter::PrintTable(const std::vector<SummaryRow>& rows) const
{
    std::printf("\nMedian wall time per interaction on the large demo database\n");
    std::printf("%-56s %6s %8s %8s %9s %6s  %s\n", "interaction", "rows", "ours ms", "bare ms",
                "ours-bare", "ratio", "goal");
    for (const SummaryRow& row : rows) {
        const auto ours = m_medianMs.find(row.Ours);
        const auto bare = m_medianMs.find(row.Bare);
        if (ours == m_medianMs.end() || bare == m_medianMs.end()) {
            std::printf("%-56s %6s %8s %8s %9s %6s  %s\n", row.Label.c_str(), RowsText(row).c_str(),
                        "-", "-", "-", "-", "not run");
            continue;
        }
        const double nearBare = std::max(kMaxRatio * bare->second, bare->second + kSlackMs);
        const double allowed = row.NearBare ? std::min(row.LimitMs, nearBare) : row.LimitMs;
        const bool met = ours->second < row.LimitMs && (!row.NearBare || ours->second <= nearBare);
        std::printf("%-56s %6s %8.2f %8.2f %9.2f %6.2f  %s (%.2f ms)\n", row.Label.c_str(),
                    RowsText(row).c_str(), ours->second, bare->second, ours->second - bare->second,
                    ours->second / bare->second, met ? "met" : "missed", allowed);
    }
    std::printf(
        "goal: a view under 50 ms and within max(%.0f x bare, bare + %.0f ms); start-up under "
        "100 ms; in brackets what the row may take\n",
        kMaxRatio, kSlackMs);
    std::fflush(stdout);
}

} // namespace bench
