// Times the main interactions of the program on the large demo database, each beside the
// bare SQLite run of the query it rests on, and its start-up beside an empty Qt window, and
// prints a summary table at the end.
#include "BareQuery.h"
#include "CompactionBench.h"
#include "DrawPictureBench.h"
#include "FilterWindowBench.h"
#include "FrameSheetBench.h"
#include "PairPickerBench.h"
#include "PlayerDetBench.h"
#include "ProgramCopy.h"
#include "RatingListBench.h"
#include "StartUp.h"
#include "Subjects.h"
#include "Summary.h"
#include "TourDetailsBench.h"
#include "TourPickerBench.h"

#include "browser/Player.h"
#include "core/MatchListQuery.h"
#include "core/PlayerSearch.h"
#include "platform/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSetSteps.h"
#include "platform/db/JetSql.h"
#include "shell/Main.h"
#include "shell/WholeRunWindows.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr double kViewGoalMs = 50;
constexpr double kStartUpGoalMs = 100;

// The main window started as the program starts it, and the player picker opened on it.
class Session
{
public:
    Session()
    {
        m_form = std::make_unique<TMainForm>();
        MainForm = m_form.get();
        m_form->FormCreate();
        shell::CreateWholeRunWindows(*m_form);
        m_form->show();
        m_picker = std::make_unique<TPlayerForm>(*m_form);
        m_picker->show();
        m_picker->Timer1Timer(); // the first filling
        Settle();
    }
    ~Session()
    {
        m_picker.reset();
        PlayerForm = nullptr;
        shell::DestroyWholeRunWindows();
        m_form.reset();
        MainForm = nullptr;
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
};

std::optional<int> RankOf(TMainForm& form, const QString& name)
{
    db::DataSet set(&form.ADOConnection1);
    db::OpenQuery(set, core::MatchListQuery::PlayerCard(name));
    const db::Field rank = set.FieldByName("rank_p");
    return rank.IsNull() ? std::nullopt : std::optional<int>(rank.AsInteger());
}

std::vector<Interaction> Interactions(const Session& session, const bench::Subjects& subjects)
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
         &form.ADODataSet1, &form},
        {"HeadToHeadView", pair,
         [&form, subjects] {
             form.PairPlayer1 = subjects.Pair1;
             form.PairPlayer2 = subjects.Pair2;
             form.ShowHeadToHeadView();
         },
         [&form] {
             return core::MatchListQuery::HeadToHeadView(form.PairPlayerIds[0], form.PairPlayerIds[1]);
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
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->DisplayAggregatesOnly();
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
// size, started from this executable; returns the summary row of the pair. Nothing starts
// unless one of the two runs.
bench::SummaryRow RegisterStartUp(bench::StartUpTimer& timer, const QString& program)
{
    struct Sides
    {
        bench::StartUpTimer& timer;
        QString program;
        QString self;
        QStringList emptyWindow;

        // The first start of each is not timed: it writes the user's settings and fills the
        // file cache. The empty window takes the size the main window was painted at.
        void Prepare()
        {
            if (!emptyWindow.isEmpty())
                return;
            const QSize size = timer.Run(program).Window;
            emptyWindow = {"--empty-window", QString("%1x%2").arg(size.width()).arg(size.height())};
            timer.Run(self, emptyWindow);
        }
    };
    const auto sides = std::make_shared<Sides>(
        Sides{timer, program, QCoreApplication::applicationFilePath(), {}});

    bench::SummaryRow row;
    row.Label = "StartUp (first paint, " + timer.Platform().toStdString() + ")";
    row.Ours = "StartUp";
    row.Bare = "StartUpEmptyWindow";
    row.LimitMs = kStartUpGoalMs;
    row.NearBare = false;
    ConfigureStartUp(benchmark::RegisterBenchmark(row.Ours.c_str(), [sides](benchmark::State& state) {
        sides->Prepare();
        for (auto _ : state)
            state.SetIterationTime(sides->timer.Run(sides->program).Ms / 1e3);
    }));
    ConfigureStartUp(benchmark::RegisterBenchmark(row.Bare.c_str(), [sides](benchmark::State& state) {
        sides->Prepare();
        for (auto _ : state)
            state.SetIterationTime(sides->timer.Run(sides->self, sides->emptyWindow).Ms / 1e3);
    }));
    return row;
}

// A bulk fill of the grid widget alone: 20,000 rows of 14 cells, shown from row 1.
void RegisterGridBulkFill()
{
    Configure(benchmark::RegisterBenchmark("GridBulkFill", [](benchmark::State& state) {
        widgets::StringGrid grid;
        grid.SetColCount(14);
        grid.resize(800, 400);
        grid.show();
        const QString text = QStringLiteral("Some Player Name");
        for (auto _ : state) {
            grid.BeginUpdate();
            grid.SetRowCount(20001);
            for (int r = 1; r <= 20000; ++r)
                for (int c = 0; c < 14; ++c)
                    grid.SetCells(c, r, text);
            grid.EndUpdate();
            grid.SetRow(1);
            Session::Settle();
            state.PauseTiming();
            grid.SetRowCount(2);
            Session::Settle();
            state.ResumeTiming();
        }
    }));
}

// Registers the interaction and its bare query; returns the summary row of the pair.
bench::SummaryRow Register(const Interaction& interaction, TMainForm& form, const bench::BareQuery& bare)
{
    interaction.Run();
    Session::Settle();
    const core::SqlQuery query = interaction.Query();
    if (interaction.Holder && interaction.Holder->CommandText() != query.text)
        throw std::runtime_error(interaction.Name + ": the window ran another query than the one measured");
    const QByteArray sql =
        db::TranslateJetSql(query.text, [&form](const QString& table) {
            return form.ADOConnection1.TableColumns(table);
        }).toUtf8();

    bench::SummaryRow row;
    row.Label = interaction.Name + " (" + interaction.Subject + ")";
    row.LimitMs = kViewGoalMs;
    row.Ours = interaction.Name;
    row.Bare = interaction.Name + "Bare";
    row.Rows = bare.Run(sql, query.params);

    row.Window = interaction.Window;
    row.RunOurs = [run = interaction.Run] {
        run();
        Session::Settle();
    };
    row.RunBare = [&bare, sql, params = query.params] {
        benchmark::DoNotOptimize(bare.Run(sql, params));
    };

    Configure(benchmark::RegisterBenchmark(row.Ours.c_str(),
                                           [run = row.RunOurs](benchmark::State& state) {
                                               for (auto _ : state)
                                                   run();
                                           }));
    const QVariantList params = query.params;
    Configure(benchmark::RegisterBenchmark(row.Bare.c_str(), [&bare, sql, params](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(bare.Run(sql, params));
    }));
    return row;
}

QtMessageHandler standardHandler = nullptr;

// The offscreen platform cannot raise windows, and says so at every view.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support raise()")))
        standardHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    // Under callgrind: one side of one row run a few times, counted alone. Or pictures of
    // the windows after each interaction, to compare the looks of two builds.
    std::string countName;
    int countTimes = 0;
    QString screenshots;
    if (argc >= 3 && std::strcmp(argv[1], "--count") == 0) {
        countName = argv[2];
        countTimes = argc >= 4 ? std::max(1, std::atoi(argv[3])) : 10;
        argc = 1;
    } else if (argc == 3 && std::strcmp(argv[1], "--screenshots") == 0) {
        screenshots = QString::fromLocal8Bit(argv[2]);
        argc = 1;
    }
    // The bare side of the start-up: this executable as an empty window.
    if (argc == 3 && std::strcmp(argv[1], "--empty-window") == 0) {
        const QStringList size = QString::fromLatin1(argv[2]).split('x');
        return bench::RunEmptyWindow(argc, argv,
                                     QSize(size.value(0).toInt(), size.value(1).toInt()));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    standardHandler = qInstallMessageHandler(QuietOffscreen);
    try {
        const bench::ProgramCopy folder(QStringLiteral(TORVALE_LARGE_DIR), QStringLiteral(TORVALE_SOURCE_DIR));
        const Session session;
        db::Connection connection(session.Form().ADOConnection1.ConnectionString());
        const bench::BareQuery bare(connection);
        const bench::Subjects subjects = bench::Subjects::Find(bare);
        std::vector<bench::SummaryRow> rows;
        for (const Interaction& interaction : Interactions(session, subjects))
            rows.push_back(Register(interaction, session.Form(), bare));
        const bench::PairPickerFill pairPicker(session.Form());
        rows.push_back(pairPicker.Register(bare));
        const bench::TourPickerBench tourPicker(session.Form());
        rows.push_back(tourPicker.Register(bare, connection));
        const bench::FilterWindowBench filterWindow(session.Form(), subjects.Player);
        rows.push_back(filterWindow.Register(bare, connection));
        const bench::TourDetailsBench tourDetails(session.Form(), subjects.TourId);
        for (const bench::SummaryRow& row : tourDetails.Register(bare, connection))
            rows.push_back(row);
        const bench::DrawPictureBench drawPicture(session.Form(), subjects.TourId);
        for (const bench::SummaryRow& row : drawPicture.Register(bare, connection))
            rows.push_back(row);
        const bench::PlayerDetBench playerDetails(session.Form(), subjects.Player);
        rows.push_back(playerDetails.Register(bare, connection));
        const bench::RatingListBench ratingList(session.Form());
        rows.push_back(ratingList.Register(bare, connection));
        const bench::FrameSheetBench frameSheet(session.Form());
        rows.push_back(frameSheet.Register(bare, connection));
        if (!screenshots.isEmpty()) {
            bench::SaveScreenshots(rows, screenshots);
            return 0;
        }
        if (!countName.empty()) {
            // Under callgrind all runs some fifty times slower: a fill would pass the time
            // after which it repaints midway, which it does not at full speed.
            platform::Clock::SetSteadyForTesting([] { return qint64(0); });
            if (!bench::CountRuns(rows, countName, countTimes))
                throw std::runtime_error("no interaction is named " + countName);
            return 0;
        }
        bench::StartUpTimer startUp(folder.RuntimeFolder());
        rows.push_back(
            RegisterStartUp(startUp, folder.InstallProgram(QStringLiteral(TORVALE_PROGRAM))));
        RegisterGridBulkFill();
        const bench::CompactionBench compaction;
        rows.push_back(compaction.Register());

        bench::SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.PrintTable(rows);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvale_bench: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
