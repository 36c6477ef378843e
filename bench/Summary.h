#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// One row of the summary: an interaction of the program and the bare work it rests on.
struct SummaryRow
{
    std::string Label;     // what was measured, with its subject
    std::string Ours;      // the benchmark of the interaction
    std::string Bare;      // the benchmark of its bare query (or bare window)
    int Rows = 0;          // rows of the query; 0 for none
    double LimitMs = 50;   // ours stays under this
    // Ours also stays within max(2 x bare, bare + 2 ms); without it only the limit counts.
    bool NearBare = true;
};

// The console report as usual, and the median real time of every benchmark kept for the
// summary table printed at the end.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Our time, the bare time, their difference and ratio per row, and whether the row
    // meets its goal.
    void PrintTable(const std::vector<SummaryRow>& rows) const;

private:
    std::map<std::string, double> m_medianMs;
};

} // namespace bench
