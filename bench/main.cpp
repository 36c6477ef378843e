// Times the main interactions of the program on the large demo database (or the folder
// given with --data), each at its first showing in a process of its own and repeated,
// beside the bare SQLite run of the query it rests on, and its start-up beside an empty Qt
// window, and prints a summary table at the end.
#include "BareQuery.h"
#include "BetsJournalBench.h"
#include "CompactionBench.h"
#include "DrawPictureBench.h"
#include "FilterWindowBench.h"
#include "FirstShowing.h"
#include "FrameSheetBench.h"
#include "HeadToHeadBench.h"
#include "OddsBench.h"
#include "PairPickerBench.h"
#include "PlayerDetBench.h"
#include "ProgramCopy.h"
#include "RatingListBench.h"
#include "StartUp.h"
#include "StatsComparisonBench.h"
#include "Subjects.h"
#include "Summary.h"
#include "TodayWindowBench.h"
#include "TourDetailsBench.h"
#include "TourPickerBench.h"
#include "UpdateBench.h"

#include "browser/Player.h"
#include "core/MatchListQuery.h"
#include "core/PlayerSearch.h"
#include "platform/Allocator.h"
#include "platform/Clock.h"
#include "platform/CurlLibrary.h"
#include "platform/ProgramDir.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSetSteps.h"
#include "platform/db/JetSql.h"
#include "shell/Main.h"
#include "shell/WholeRunWindows.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <regex>

namespace {

constexpr double kViewGoalMs = 50;
constexpr double kStartUpGoalMs = 100;
constexpr int kFirstShowingSamples = 5;

// The main window started as the program starts it, and the player picker opened on it;
// the picker's first filling is left to a row that times it.
class Session
{
  public:
    explicit Session(bool fillPicker)
    {
        m_form = std::make_unique<TMainForm>();
        m_form->FormCreate();
        m_form->Windows.Create(*m_form);
        m_form->show();
        Settle();
        m_form->FinishStartup(); // as the program does once the window is painted
        m_picker = std::make_unique<TPlayerForm>(*m_form);
        m_picker->show();
        if (fillPicker)
            m_picker->Timer1Timer();
        Settle();
    }
    ~Session()
    {
        m_picker.reset();
        m_form->Windows.Destroy();
        m_form.reset();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    TMainForm& Form() const { return *m_form; }
    TPlayerForm& Picker() const { return *m_picker; }

    // An interaction ends when the windows have painted what it changed.
    static void Settle() { QCoreApplication::processEvents(); }

  private:
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<TPlayerForm> m_picker;
};

// One interaction and the query it rests on.
struct Interaction
{
    std::string Name;
    std::string Subject;
    std::function<void()> Run;
    // The query of the state the interaction left behind.
    std::function<core::SqlQuery()> Query;
    // The data set that holds the query after the interaction, to check that the bare run
    // measures the same text; none when the window goes on to use it for something else.
    const db::DataSet* Holder = nullptr;
    // The window that shows the result.
    QWidget* Window = nullptr;
    double LimitMs = kViewGoalMs;
};

// On a database ten times as large the player view may take longer.
constexpr double kTenfoldPlayerViewGoalMs = 200;
constexpr qint64 kTenfoldMatches = 1000000;

std::optional<int> RankOf(TMainForm& form, const QString& name)
{
    db::DataSet set(&form.ADOConnection1);
    db::OpenQuery(set, core::MatchListQuery::PlayerCard(name));
    const db::Field rank = set.FieldByName("rank_p");
    return rank.IsNull() ? std::nullopt : std::optional<int>(rank.AsInteger());
}

std::vector<Interaction> Interactions(const Session& session, const bench::Subjects& subjects,
                                      bool tenfold)
{
    TMainForm& form = session.Form();
    TPlayerForm& picker = session.Picker();
    const std::string pair = (subjects.Pair1 + " - " + subjects.Pair2).toStdString();
    return {
        {"PlayerView", subjects.Player.toStdString() + ", filter reset",
         [&form, subjects] {
             form.FocusedPlayer = subjects.Player;
             form.ShowPlayerView(true);
         },
         [&form, subjects] {
             return core::MatchListQuery::PlayerView(form.ActiveFilter, form.NoteKey,
                                                     RankOf(form, subjects.Player));
         },
         &form.ADODataSet1, &form, tenfold ? kTenfoldPlayerViewGoalMs : kViewGoalMs},
        {"HeadToHeadView", pair,
         [&form, subjects] {
             form.PairPlayer1 = subjects.Pair1;
             form.PairPlayer2 = subjects.Pair2;
             form.ShowHeadToHeadView();
         },
         [&form] {
             return core::MatchListQuery::HeadToHeadView(form.PairPlayerIds[0],
                                                         form.PairPlayerIds[1]);
         },
         &form.ADODataSet1, &form},
        {"TourView", "tournament " + std::to_string(subjects.TourId),
         [&form, subjects] {
             form.CurrentTourId = subjects.TourId;
             form.ShowTourView();
         },
         [subjects] { return core::MatchListQuery::TourView(subjects.TourId); }, &form.ADODataSet1,
         &form},
        {"PlayerPicker", "empty search text, group 0",
         [&picker] {
             picker.PlayerComboBox->setEditText(QString());
             picker.ComboBox1->setCurrentIndex(0);
             picker.RefreshPlayerList();
         },
         [&picker] {
             return core::PlayerSearch::NameQuery(picker.PlayerComboBox->currentText(),
                                                  picker.ComboBox1->currentIndex(),
                                                  platform::Clock::Today());
         },
         nullptr, &picker},
    };
}

// Milliseconds of wall time, the median of a few repetitions (each one in a --benchmark_out file).
void Configure(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->DisplayAggregatesOnly();
}

// Milliseconds of start-up, the median of a few repetitions of a few starts each.
void ConfigureStartUp(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Repetitions(5)
        ->DisplayAggregatesOnly();
}

// Registers the start-up of the program copy beside that of an empty window of the same
// size, shown by a small program that links Qt Widgets only; returns the summary row of the
// pair. Nothing starts unless one of the two runs.
bench::SummaryRow RegisterStartUp(bench::StartUpTimer& timer, const QString& program)
{
    struct Sides
    {
        bench::StartUpTimer& timer;
        QString program;
        QString emptyWindow;
        QStringList size;

        // The first start of each is not timed: it writes the user's settings and fills the
        // file cache. The empty window takes the size the main window was painted at.
        void Prepare()
        {
            if (!size.isEmpty())
                return;
            const QSize painted = timer.Run(program).Window;
            size = {QString("%1x%2").arg(painted.width()).arg(painted.height())};
            timer.Run(emptyWindow, size);
        }
    };
    const auto sides =
        std::make_shared<Sides>(Sides{timer, program, QStringLiteral(TORVALE_EMPTY_WINDOW), {}});

    bench::SummaryRow row;
    row.Label = "StartUp (first paint, " + timer.Platform().toStdString() + ")";
    row.Ours = "StartUp";
    row.Bare = "StartUpEmptyWindow";
    row.LimitMs = kStartUpGoalMs;
    row.LimitBeyondBare = true;
    row.FreshEveryRun = true;
    row.RunOurs = [sides] {
        sides->Prepare();
        sides->timer.Run(sides->program);
    };
    row.RunBare = [sides] {
        sides->Prepare();
        sides->timer.Run(sides->emptyWindow, sides->size);
    };
    ConfigureStartUp(
        benchmark::RegisterBenchmark(row.Ours.c_str(), [sides](benchmark::State& state) {
            sides->Prepare();
            for (auto _ : state)
                state.SetIterationTime(sides->timer.Run(sides->program).Ms / 1e3);
        }));
    ConfigureStartUp(
        benchmark::RegisterBenchmark(row.Bare.c_str(), [sides](benchmark::State& state) {
            sides->Prepare();
            for (auto _ : state)
                state.SetIterationTime(sides->timer.Run(sides->emptyWindow, sides->size).Ms / 1e3);
        }));
    return row;
}

// A bulk fill of the grid widget alone: 20,000 rows of 14 cells, shown from row 1.
bench::SummaryRow RegisterGridBulkFill()
{
    const auto grid = std::make_shared<widgets::StringGrid>();
    grid->SetColCount(14);
    grid->resize(800, 400);
    grid->show();
    const auto fill = [grid] {
        const QString text = QStringLiteral("Some Player Name");
        grid->BeginUpdate();
        grid->SetRowCount(20001);
        for (int r = 1; r <= 20000; ++r)
            for (int c = 0; c < 14; ++c)
                grid->SetCells(c, r, text);
        grid->EndUpdate();
        grid->SetRow(1);
        Session::Settle();
    };
    const auto empty = [grid] {
        grid->SetRowCount(2);
        Session::Settle();
    };
    bench::SummaryRow row;
    row.Label = "GridBulkFill (20,000 rows of 14 cells, no query)";
    row.Ours = "GridBulkFill";
    row.LimitMs = kViewGoalMs;
    row.Window = grid.get();
    row.BeforeOurs = empty;
    row.RunOurs = fill;
    Configure(
        benchmark::RegisterBenchmark(row.Ours.c_str(), [fill, empty](benchmark::State& state) {
            for (auto _ : state) {
                fill();
                state.PauseTiming();
                empty();
                state.ResumeTiming();
            }
        }));
    return row;
}

// Registers the interaction and its bare query; returns the summary row of the pair.
bench::SummaryRow Register(const Interaction& interaction, TMainForm& form,
                           const bench::BareQuery& bare)
{
    bench::SummaryRow row;
    row.Label = interaction.Name + " (" + interaction.Subject + ")";
    row.LimitMs = interaction.LimitMs;
    row.Ours = interaction.Name;
    row.Bare = interaction.Name + "Bare";
    row.Window = interaction.Window;
    row.RunOurs = [run = interaction.Run] {
        run();
        Session::Settle();
    };
    if (bench::InFirstShowingProcess())
        return row;

    row.RunOurs();
    const core::SqlQuery query = interaction.Query();
    if (interaction.Holder && interaction.Holder->CommandText() != query.text)
        throw std::runtime_error(interaction.Name +
                                 ": the window ran another query than the one measured");
    const QByteArray sql = db::TranslateJetSql(query.text, [&form](const QString& table) {
                               return form.ADOConnection1.TableColumns(table);
                           }).toUtf8();
    row.Rows = bare.Run(sql, query.params);
    row.BareSql = sql;
    row.BareParams = query.params;
    row.RunBare = [&bare, sql, params = query.params] {
        benchmark::DoNotOptimize(bare.Run(sql, params));
    };

    Configure(benchmark::RegisterBenchmark(row.Ours.c_str(),
                                           [run = row.RunOurs](benchmark::State& state) {
                                               for (auto _ : state)
                                                   run();
                                           }));
    const QVariantList params = query.params;
    Configure(benchmark::RegisterBenchmark(row.Bare.c_str(),
                                           [&bare, sql, params](benchmark::State& state) {
                                               for (auto _ : state)
                                                   benchmark::DoNotOptimize(bare.Run(sql, params));
                                           }));
    return row;
}

// The objects behind the rows, alive while the rows run.
using Keep = std::vector<std::shared_ptr<void>>;

template <class T, class... Args> T& Kept(Keep& keep, Args&&... args)
{
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    keep.push_back(object);
    return *object;
}

// The rows of the interactions in the windows; with `only`, just the group of that row.
std::vector<bench::SummaryRow> MakeRows(const Session& session, const bench::Subjects& subjects,
                                        const bench::BareQuery& bare, db::Connection& connection,
                                        const std::string& only, Keep& keep)
{
    const auto wanted = [&only](const std::string& group) {
        return only.empty() || only.rfind(group, 0) == 0;
    };
    TMainForm& form = session.Form();
    std::vector<bench::SummaryRow> rows;
    const auto add = [&rows](std::vector<bench::SummaryRow> more) {
        rows.insert(rows.end(), more.begin(), more.end());
    };
    const bool tenfold = !bench::InFirstShowingProcess() &&
                         bare.Integer("select count(*) from matches") > kTenfoldMatches;
    for (const Interaction& interaction : Interactions(session, subjects, tenfold))
        if (wanted(interaction.Name))
            rows.push_back(Register(interaction, form, bare));
    if (wanted("PairPicker"))
        rows.push_back(Kept<bench::PairPickerFill>(keep, form).Register(bare));
    if (wanted("TourPicker"))
        rows.push_back(Kept<bench::TourPickerBench>(keep, form).Register(bare, connection));
    if (wanted("FilterWindow"))
        rows.push_back(
            Kept<bench::FilterWindowBench>(keep, form, subjects.Player).Register(bare, connection));
    if (wanted("TourDetails"))
        add(Kept<bench::TourDetailsBench>(keep, form, subjects.TourId).Register(bare, connection));
    if (wanted("DrawPicture"))
        add(Kept<bench::DrawPictureBench>(keep, form, subjects.TourId).Register(bare, connection));
    if (wanted("PlayerDetails"))
        rows.push_back(
            Kept<bench::PlayerDetBench>(keep, form, subjects.Player).Register(bare, connection));
    if (wanted("HeadToHeadWindow"))
        rows.push_back(Kept<bench::HeadToHeadBench>(keep, form, subjects.Pair1, subjects.Pair2)
                           .Register(bare, connection));
    // The slowest of the statistics choices: both players' matches of the previous season, a
    // whole season where the current one is under way.
    if (wanted("HeadToHeadStats"))
        rows.push_back(Kept<bench::StatsComparisonBench>(keep, form, subjects.Pair1, subjects.Pair2,
                                                         core::StatsComparison::PreviousSeason)
                           .Register(bare, connection));
    if (wanted("RatingList"))
        rows.push_back(Kept<bench::RatingListBench>(keep, form).Register(bare, connection));
    if (wanted("BetsJournal"))
        rows.push_back(Kept<bench::BetsJournalBench>(keep, form).Register());
    if (wanted("FrameSheet"))
        rows.push_back(Kept<bench::FrameSheetBench>(keep, form).Register(bare, connection));
    if (wanted("OddsLoad") || wanted("LiveScoreLoad"))
        add(Kept<bench::OddsBench>(keep).Register());
    if (wanted("TodayWindow"))
        rows.push_back(Kept<bench::TodayWindowBench>(keep, form).Register(bare, connection));
    if (wanted("GridBulkFill"))
        rows.push_back(RegisterGridBulkFill());
    if (wanted("Compaction"))
        rows.push_back(Kept<bench::CompactionBench>(keep).Register());
    return rows;
}

QtMessageHandler standardHandler = nullptr;

// The offscreen platform cannot raise windows, and says so at every view.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support raise()")))
        standardHandler(type, context, message);
}

constexpr char kOutOption[] = "--benchmark_out=";

// Google Benchmark opens its output file only after every first showing has run, and ends
// the process when it cannot: the file is tried before any work.
bool CanWrite(const QString& path)
{
    QFile file(path);
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    file.close();
    if (!existed)
        file.remove();
    return true;
}

// The options of this program; the rest go to Google Benchmark.
struct Options
{
    QString data = QStringLiteral(TORVALE_LARGE_DIR);
    std::string count; // --count NAME [N]: one side of one row under callgrind
    int countTimes = 10;
    QString screenshots;                // --screenshots DIR
    std::string first;                  // --first NAME: the first showing of a row, in this process
    QString programFolder;              // --program-folder DIR: the parent's copy, for --first
    int samples = kFirstShowingSamples; // --first-samples N: processes per first showing
    std::string filter;                 // --benchmark_filter=REGEX, also for the first showings
    QString out;                        // --benchmark_out=FILE, made absolute
    std::string outArgument;

    // Takes our options out of argv.
    bool Read(int& argc, char** argv)
    {
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            const bool hasValue = i + 1 < argc;
            if (argument == "--data" && hasValue) {
                // Absolute: the processes of the first showings start elsewhere.
                data = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
            } else if (argument == "--count" && hasValue) {
                count = argv[++i];
                if (i + 1 < argc && std::atoi(argv[i + 1]) > 0)
                    countTimes = std::atoi(argv[++i]);
            } else if (argument == "--screenshots" && hasValue) {
                screenshots = QString::fromLocal8Bit(argv[++i]);
            } else if (argument == "--first" && hasValue) {
                first = argv[++i];
            } else if (argument == "--program-folder" && hasValue) {
                programFolder = QString::fromLocal8Bit(argv[++i]);
            } else if (argument == "--first-samples" && hasValue) {
                samples = std::max(1, std::atoi(argv[++i]));
            } else if (argument.rfind(kOutOption, 0) == 0 &&
                       argument.size() > std::strlen(kOutOption)) {
                // The main window makes the program folder the current one: a relative
                // path is taken from where the benchmark was started.
                out = QFileInfo(QString::fromLocal8Bit(argv[i] + std::strlen(kOutOption)))
                          .absoluteFilePath();
                outArgument = kOutOption + out.toLocal8Bit().toStdString();
                argv[kept++] = outArgument.data();
            } else {
                if (argument.rfind("--benchmark_filter=", 0) == 0)
                    filter = argument.substr(std::strlen("--benchmark_filter="));
                argv[kept++] = argv[i];
            }
        }
        argc = kept;
        return first.empty() || !programFolder.isEmpty();
    }
};

// The subjects go to the processes of the first showings, which need not search for them.
constexpr char kSubjectsVariable[] = "TORVALE_BENCH_SUBJECTS";

void PassSubjects(const bench::Subjects& subjects)
{
    const QStringList parts = {subjects.Player, subjects.Pair1, subjects.Pair2,
                               QString::number(subjects.TourId)};
    qputenv(kSubjectsVariable, parts.join(QChar('\n')).toUtf8());
}

std::optional<bench::Subjects> PassedSubjects()
{
    const QStringList parts = qEnvironmentVariable(kSubjectsVariable).split(QChar('\n'));
    if (parts.size() != 4)
        return std::nullopt;
    return bench::Subjects{parts[0], parts[1], parts[2], parts[3].toInt()};
}

// The bare query of a row goes to the processes of its first run.
constexpr char kBareVariable[] = "TORVALE_BENCH_BARE";

void PassBare(const bench::SummaryRow& row)
{
    QByteArray encoded;
    QDataStream out(&encoded, QIODevice::WriteOnly);
    out << QString::fromStdString(row.Bare) << row.BareSql << row.BareParams;
    qputenv(kBareVariable, encoded.toBase64());
}

// The bare query of the row named `name`, when one was passed for it.
std::optional<std::pair<QByteArray, QVariantList>> PassedBare(const std::string& name)
{
    QDataStream in(QByteArray::fromBase64(qgetenv(kBareVariable)));
    QString bareName;
    QByteArray sql;
    QVariantList params;
    in >> bareName >> sql >> params;
    if (in.status() != QDataStream::Ok || bareName.toStdString() != name)
        return std::nullopt;
    return std::pair(sql, params);
}

// A row's first showing in this process: only its group is made, then it runs once. Its
// bare side is the query alone, run once on a connection opened for it.
int RunFirstShowing(const Options& options)
{
    bench::SetFirstShowingProcess();
    platform::SetProgramFolderOverride(options.programFolder);
    const Session session(options.first.rfind("PlayerPicker", 0) != 0);
    if (const auto passed = PassedBare(options.first)) {
        db::Connection fresh(session.Form().ADOConnection1.ConnectionString());
        const bench::BareQuery bare(fresh);
        bench::SummaryRow row;
        row.RunOurs = [&bare, &passed] {
            benchmark::DoNotOptimize(bare.Run(passed->first, passed->second));
        };
        bench::ReportFirstRun(row);
        return 0;
    }
    db::Connection connection(session.Form().ADOConnection1.ConnectionString());
    const bench::BareQuery bare(connection);
    const std::optional<bench::Subjects> passed = PassedSubjects();
    const bench::Subjects subjects = passed ? *passed : bench::Subjects::Find(bare);
    Keep keep;
    std::vector<bench::SummaryRow> rows;
    if (options.first.rfind("UpdateFiles", 0) == 0)
        rows.push_back(Kept<bench::UpdateBench>(keep, options.data).Register());
    else
        rows = MakeRows(session, subjects, bare, connection, options.first, keep);
    const auto row = std::find_if(rows.begin(), rows.end(), [&options](const bench::SummaryRow& r) {
        return r.Ours == options.first && r.RunOurs;
    });
    if (row == rows.end())
        throw std::runtime_error("no interaction is named " + options.first);
    bench::ReportFirstRun(*row);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The benchmark stands in for the program: its memory behaves the same.
    platform::KeepFreedMemory();
    const platform::CurlLibrary curl;
    Options options;
    if (!options.Read(argc, argv)) {
        std::fprintf(stderr, "torvale_bench: --first needs --program-folder\n");
        return 2;
    }
    if (!options.out.isEmpty() && !CanWrite(options.out)) {
        std::fprintf(stderr, "torvale_bench: cannot write the file of --benchmark_out: %s\n",
                     qPrintable(options.out));
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    standardHandler = qInstallMessageHandler(QuietOffscreen);
    int status = 0;
    try {
        if (!options.first.empty()) {
            status = RunFirstShowing(options);
        } else {
            const bench::ProgramCopy folder(options.data, QStringLiteral(TORVALE_SOURCE_DIR));
            const Session session(true);
            db::Connection connection(session.Form().ADOConnection1.ConnectionString());
            const bench::BareQuery bare(connection);
            const bench::Subjects subjects = bench::Subjects::Find(bare);
            Keep keep;
            std::vector<bench::SummaryRow> rows =
                MakeRows(session, subjects, bare, connection, std::string(), keep);
            rows.push_back(Kept<bench::UpdateBench>(keep, options.data).Register());
            bench::StartUpTimer startUp(folder.RuntimeFolder());
            rows.insert(
                rows.begin(),
                RegisterStartUp(startUp, folder.InstallProgram(QStringLiteral(TORVALE_PROGRAM))));
            if (!options.screenshots.isEmpty()) {
                bench::SaveScreenshots(rows, options.screenshots);
            } else if (!options.count.empty()) {
                // Under callgrind all runs some fifty times slower: a fill would pass the time
                // after which it repaints midway, which it does not at full speed.
                platform::Clock::SetSteadyForTesting([] { return qint64(0); });
                if (!bench::CountRuns(rows, options.count, options.countTimes))
                    throw std::runtime_error("no interaction is named " + options.count);
            } else {
                bench::SummaryReporter reporter;
                PassSubjects(subjects);
                const std::regex filter(options.filter.empty() ? std::string(".") : options.filter);
                for (const bench::SummaryRow& row : rows) {
                    if (!row.RunOurs || row.FreshEveryRun || !std::regex_search(row.Ours, filter))
                        continue;
                    std::fprintf(stderr, "first showing of %s ...\n", row.Ours.c_str());
                    const QStringList arguments = {"--program-folder", folder.Folder(), "--data",
                                                   options.data};
                    reporter.SetFirstShowing(
                        row.Ours, bench::MedianFirstShowing(row.Ours, arguments, options.samples));
                    if (row.BareSql.isEmpty())
                        continue;
                    PassBare(row);
                    reporter.SetBareFirst(
                        row.Ours, bench::MedianFirstShowing(row.Bare, arguments, options.samples));
                    qunsetenv(kBareVariable);
                }
                benchmark::RunSpecifiedBenchmarks(&reporter);
                reporter.PrintTable(rows, QDir::toNativeSeparators(options.data));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvale_bench: %s\n", e.what());
        status = 1;
    } catch (...) {
        std::fprintf(stderr, "torvale_bench: stopped by an unknown error\n");
        status = 1;
    }
    // Some benchmarks hold windows: they go before the application.
    benchmark::ClearRegisteredBenchmarks();
    benchmark::Shutdown();
    return status;
}
