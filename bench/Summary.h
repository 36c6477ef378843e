#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// One row of the summary: an interaction of the program and the bare query it rests on.
struct SummaryRow
{
    std::string Label;     // what was measured, with its subject
    std::string Ours;      // the benchmark of the interaction
    std::string Bare;      // the benchmark of its bare query
    int Rows = 0;          // rows of the query
};

// The console report as usual, and the median real time of every benchmark kept for the
// summary table printed at the end.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Our time, the bare time and their ratio per row, and whether the row meets the goal:
    // under `limitMs` and within `maxRatio` times its bare query.
    void PrintTable(const std::vector<SummaryRow>& rows, double limitMs, double maxRatio) const;

private:
    std::map<std::string, double> m_medianMs;
};

} // namespace bench
