#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace bench {

// One row of the summary: an interaction of the program and the bare work it rests on.
struct SummaryRow
{
    std::string Label;   // what was measured, with its subject
    std::string Ours;    // the benchmark of the interaction
    std::string Bare;    // the benchmark of its bare query (or bare window)
    int Rows = 0;        // rows of the query; 0 for none
    double LimitMs = 50; // the first showing stays under this
    // The bare side is timed inside ours' runs and reported as its counter bare_ms.
    bool BareInOurs = false;
    // Every run of ours is a process of its own: its runs are first showings.
    bool FreshEveryRun = false;
    // The limit is for ours beyond bare (start-up beside an empty window, the update beside
    // its statements on SQLite alone).
    bool LimitBeyondBare = false;
    // One run of each side, what comes untimed before each run of ours, and the window that
    // shows ours' result, for first showings, counting and pictures.
    std::function<void()> RunOurs;
    std::function<void()> RunBare;
    std::function<void()> BeforeOurs;
    QWidget* Window = nullptr;
    // For rows whose every run makes a window of its own: the window of the last run.
    std::function<QWidget*()> LastWindow;
    // The bare query as SQLite runs it, when it is also timed at its first run in a process
    // of its own, on a connection that has read nothing yet (empty for none).
    QByteArray BareSql;
    QVariantList BareParams;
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
    // The machine, as usual, and what the library's warning of a debug build covers when it
    // gives one.
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    // The median first showing of a row's ours, timed in processes of their own.
    void SetFirstShowing(const std::string& ours, double ms) { m_firstMs[ours] = ms; }
    // The median first run of a row's bare query, timed the same way.
    void SetBareFirst(const std::string& ours, double ms) { m_bareFirstMs[ours] = ms; }

    // Per row the first showing, the repeat, the bare time (repeated, and first where it
    // was timed), the first showing's difference and ratio to bare, and whether the first showing
    // meets the row's limit.
    void PrintTable(const std::vector<SummaryRow>& rows, const QString& database) const;

  private:
    std::map<std::string, double> m_medianMs;
    std::map<std::string, double> m_bareCounterMs;
    std::map<std::string, double> m_firstMs;
    std::map<std::string, double> m_bareFirstMs;
};

} // namespace bench
