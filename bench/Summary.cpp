/*
 * Turns the rows that the bench files build into three outputs: pictures of each row's window,
 * callgrind counts of one side of a row, and the closing table. SummaryReporter passes every
 * report on to the console reporter. From each median aggregate it also keeps the real time in
 * milliseconds under the benchmark's function name, plus the bare_ms counter where a run has one.
 * PrintTable looks rows up by their Ours and Bare names in those maps and in the first-showing
 * times set from outside, so it needs the benchmarks run and the setters called first.
 */
#include "Summary.h"
#include "Callgrind.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

// An empty cell for rows without a query, whose Rows stays 0.
std::string RowsText(const SummaryRow& row)
{
    return row.Rows > 0 ? std::to_string(row.Rows) : std::string();
}

std::string Ms(const double* ms)
{
    if (!ms)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *ms);
    return text;
}

// Returns a pointer into the map instead of a value, so a missing name stays apart from a time of
// zero.
const double* Find(const std::map<std::string, double>& times, const std::string& name)
{
    const auto found = times.find(name);
    return found == times.end() ? nullptr : &found->second;
}

} // namespace

void SaveScreenshots(const std::vector<SummaryRow>& rows, const QString& folder)
{
    for (const SummaryRow& row : rows) {
        // A row needs a window, fixed or handed out by LastWindow, and a way to run ours; other
        // rows get no picture.
        if (!(row.Window || row.LastWindow) || !row.RunOurs)
            continue;
        // The untimed preparation comes first, so the window is in the state each timed run starts
        // from.
        if (row.BeforeOurs)
            row.BeforeOurs();
        row.RunOurs();
        // LastWindow is asked only after RunOurs, because for rows that make a window per run it
        // returns the one just made.
        QWidget* window = row.Window ? row.Window : row.LastWindow();
        // The window painted anew, and what its last paint left on the screen.
        const QString name = folder + '/' + QString::fromStdString(row.Ours);
        // grabWindow reads back what is on the screen, while grab below has the widget paint
        // itself anew into a pixmap.
        const QPixmap screen = window->screen()->grabWindow(window->winId());
        for (const auto& [file, picture] :
             {std::pair(name + ".png", window->grab()), std::pair(name + "-screen.png", screen)}) {
            // A failed save stops the whole set with the file's name instead of leaving a set with
            // gaps.
            if (!picture.save(file))
                throw std::runtime_error("cannot write " + file.toStdString());
        }
    }
}

bool CountRuns(const std::vector<SummaryRow>& rows, const std::string& name, int times)
{
    for (const SummaryRow& row : rows) {
        // The first row whose Ours or Bare matches and has a runner decides; when both names
        // match, ours is run.
        const bool ours = row.Ours == name && row.RunOurs;
        if (!ours && !(row.Bare == name && row.RunBare))
            continue;
        // For ours, the untimed preparation runs before collection is switched on, so only the run
        // itself is counted.
        const auto once = [&row, ours](bool counted) {
            if (ours && row.BeforeOurs)
                row.BeforeOurs();
            if (counted)
                CALLGRIND_TOGGLE_COLLECT;
            ours ? row.RunOurs() : row.RunBare();
            if (counted)
                CALLGRIND_TOGGLE_COLLECT;
        };
        // The uncounted run first keeps one-time work, such as a first query or first paint, out
        // of the counts; with times 0 only this run happens.
        once(false);
        for (int i = 0; i < times; ++i)
            once(true);
        std::printf("%s: %d runs counted\n", name.c_str(), times);
        return true;
    }
    return false;
}

bool SummaryReporter::ReportContext(const Context& context)
{
    const bool go = ConsoleReporter::ReportContext(context);
#ifdef TORVALE_BENCHMARK_LIBRARY_WARNS
    // Debian builds the library with -O2 and without NDEBUG: what is left on are its checks
    // of a few flags when a run starts, pauses and ends, nanoseconds beside our milliseconds.
    // The loop that is timed is in its header, compiled here in Release.
    GetErrorStream() << "(Debian's build of the library: optimised, with only its own checks "
                        "left on,\n nanoseconds a run; the timed loops are built here, in "
                        "Release.)\n";
#endif
    return go;
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Only the median aggregate of runs without error is kept; single repetitions and the
        // other aggregates go to the console alone.
        if (run.error_occurred || run.run_type != Run::RT_Aggregate ||
            run.aggregate_name != "median")
            continue;
        // The adjusted time is in the run's own unit; dividing by the unit's multiplier gives
        // seconds, and times 1e3 gives milliseconds, so 2500 in microseconds becomes 2500 / 1e6 *
        // 1e3 = 2.5 ms.
        const double perUnit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        m_medianMs[run.run_name.function_name] = run.GetAdjustedRealTime() / perUnit * 1e3;
        // The counter is read from the same median aggregate run, so it is the bare figure of that
        // aggregate.
        const auto bare = run.counters.find("bare_ms");
        if (bare != run.counters.end())
            m_bareCounterMs[run.run_name.function_name] = bare->second.value;
    }
}

void SummaryReporter::PrintTable(const std::vector<SummaryRow>& rows, const QString& database) const
{
    std::printf("\nMedian wall time per interaction on %s\n", qPrintable(database));
    std::printf("%-58s %7s %9s %9s %9s %9s %9s %6s  %s\n", "interaction", "rows", "first ms",
                "repeat ms", "bare ms", "bare 1st", "first-bare", "ratio", "goal (first showing)");
    for (const SummaryRow& row : rows) {
        const double* repeat = Find(m_medianMs, row.Ours);
        // When bare is timed inside ours, bare comes from ours' own counter; otherwise it comes
        // from the bare benchmark's median.
        const double* bare =
            row.BareInOurs ? Find(m_bareCounterMs, row.Ours) : Find(m_medianMs, row.Bare);
        // A row run in a fresh process every time already has first showings as its repeat median,
        // so that median serves as first.
        const double* first = row.FreshEveryRun ? repeat : Find(m_firstMs, row.Ours);
        std::string goal = "not run";
        std::string beyond = "-";
        std::string ratio = "-";
        // Difference and ratio need both times. Ratio prints 0.00 when bare is 0 instead of
        // dividing by it. Example: first 30, bare 12 gives 18.00 and 2.50.
        if (first && bare) {
            const double difference = *first - *bare;
            beyond = Ms(&difference);
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", *bare > 0 ? *first / *bare : 0.0);
            ratio = text;
        }
        // With a limit beyond bare, bare must exist too, and measured is first minus bare;
        // otherwise measured is first. Example: limit 750, bare 4000, first 4600 gives 600,
        // printed as met (bare + 750 ms).
        if (first && (bare || !row.LimitBeyondBare)) {
            const double measured = row.LimitBeyondBare ? *first - *bare : *first;
            char text[64];
            std::snprintf(text, sizeof text, "%s (%s%.0f ms)",
                          measured < row.LimitMs ? "met" : "missed",
                          row.LimitBeyondBare ? "bare + " : "", row.LimitMs);
            goal = text;
        }
        std::printf("%-58s %7s %9s %9s %9s %9s %9s %6s  %s\n", row.Label.c_str(),
                    RowsText(row).c_str(), Ms(first).c_str(), Ms(repeat).c_str(), Ms(bare).c_str(),
                    Ms(Find(m_bareFirstMs, row.Ours)).c_str(), beyond.c_str(), ratio.c_str(),
                    goal.c_str());
    }
    std::printf("first: the first showing in a process of its own; repeat: the same again in one "
                "process; bare 1st: the bare query run once in a process of its own, on a new "
                "connection; ratio: first / bare, the floor to compare with, not a goal\n");
    // Flushed so the table comes out whole at once even when stdout is buffered into a pipe.
    std::fflush(stdout);
}

} // namespace bench
