#pragma once

#include <benchmark/benchmark.h>

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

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
    // One run of each side, what comes untimed before each run of ours, and the window that
    // shows ours' result, for counting and pictures; empty where a row has none.
    std::function<void()> RunOurs;
    std::function<void()> RunBare;
    std::function<void()> BeforeOurs;
    QWidget* Window = nullptr;
    // Where each run of ours makes its window anew: the window the last run left open.
    std::function<QWidget*()> LastWindow;
};

// Runs ours of every row that has a window and saves pictures of the window after it, to
// compare the looks of two builds: `folder`/<ours>.png painted anew, and
// `folder`/<ours>-screen.png as its last paint left it on the screen.
void SaveScreenshots(const std::vector<SummaryRow>& rows, const QString& folder);

// Runs one side of a row `times` times after one run that is not counted, with callgrind
// collecting only during the counted runs (start callgrind with --collect-atstart=no).
// `name` is the name of ours or of bare; false when no row has it.
bool CountRuns(const std::vector<SummaryRow>& rows, const std::string& name, int times);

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
