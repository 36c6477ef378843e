#include "Summary.h"

#include <cstdio>

namespace bench {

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

void SummaryReporter::PrintTable(const std::vector<SummaryRow>& rows, double limitMs, double maxRatio) const
{
    std::printf("\nMedian wall time per interaction on the large demo database\n");
    std::printf("%-58s %7s %9s %9s %7s  %s\n", "interaction", "rows", "ours ms", "bare ms", "ratio", "goal");
    for (const SummaryRow& row : rows) {
        const auto ours = m_medianMs.find(row.Ours);
        const auto bare = m_medianMs.find(row.Bare);
        if (ours == m_medianMs.end() || bare == m_medianMs.end()) {
            std::printf("%-58s %7d %9s %9s %7s  %s\n", row.Label.c_str(), row.Rows, "-", "-", "-", "not run");
            continue;
        }
        const double ratio = ours->second / bare->second;
        const bool met = ours->second < limitMs && ratio <= maxRatio;
        std::printf("%-58s %7d %9.2f %9.2f %7.2f  %s\n", row.Label.c_str(), row.Rows, ours->second,
                    bare->second, ratio, met ? "met" : "missed");
    }
    std::printf("goal: under %.0f ms and at most %.0f times the bare query\n", limitMs, maxRatio);
    std::fflush(stdout);
}

} // namespace bench
