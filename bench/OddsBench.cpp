/*
 * Times the odds and live-score windows loading one match's file from a local web server against a
 * plain HTTP GET of the same file. OddsSetup writes the demo database's match files to a temporary
 * folder, picks the largest odds file and starts the server on it. It then fills the services'
 * state with that match and the server's address. Both rows share this one setup and its windows,
 * each made and shown on first use. LoadAndPaint drives a load and waits for its end, and
 * RegisterLoad wires the window run and the bare run into a summary row and the benchmark
 * registry.
 */
#include "OddsBench.h"

#include "BareQuery.h"
#include "BareServices.h"
#include "ChildProcess.h"
#include "FirstShowing.h"

#include "core/MatchFiles.h"
#include "demodata/MatchFiles.h"
#include "demodata/Sql.h"
#include "live/Odds.h"
#include "live/Scoring.h"
#include "platform/HttpClient.h"
#include "platform/ProgramDir.h"
#include "services/Services.h"
#include "widgets/StringGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <tuple>
#include <type_traits>

namespace {

constexpr double kGoalMs = 100;

} // namespace

namespace bench {

// The match files of the demo database in a folder of their own and the local server
// handing them out.
class OddsSetup
{
  public:
    OddsSetup()
    {
        if (!m_dir.isValid())
            throw std::runtime_error("OddsLoad: no temporary folder");
        const QString web = m_dir.filePath(QStringLiteral("web"));
        {
            // The database object is scoped so that it ends as soon as the files are written.
            demo::sql::Database main(platform::ProgramFile(QStringLiteral("viveded.mdb")));
            demo::WriteMatchFiles(main.Handle(), web);
        }
        // The longest history, under its own name.
        qint64 longest = -1;
        // Keeps the first file of greatest size; when sizes are equal, the iteration order
        // decides.
        for (QDirIterator it(web + QStringLiteral("/odds"), QDir::Files); it.hasNext();) {
            const QFileInfo file(it.next());
            if (file.size() > longest) {
                longest = file.size();
                m_file = file.fileName();
            }
        }
        if (m_file.isEmpty())
            throw std::runtime_error("OddsLoad: the demo wrote no odds files");
        EndWithThisProcess(m_server);
        m_server.start(QStringLiteral(TORVALE_UPDATE_SERVER),
                       {"--port", "0", "--folder", m_dir.path(), "--web", web});
        if (!m_server.waitForReadyRead(10000))
            throw std::runtime_error("OddsLoad: the local server did not start");
        // Drops the first five characters of the server's first output line and reads the rest as
        // the port; text that is not a number gives 0.
        m_port = m_server.readLine().trimmed().mid(5).toInt();

        // Drops the last four characters of the name and splits the rest at dashes. A name
        // 12-34-5-6 followed by four characters gives players 12 and 34, tournament 5 and round 6;
        // missing parts come out empty.
        const QStringList ids = m_file.chopped(4).split(QChar('-'));
        core::MatchHeader& match = m_main.state.TodayMatch;
        match.Player1Id = ids.value(0);
        match.Player2Id = ids.value(1);
        match.TourId = ids.value(2);
        match.RoundId = ids.value(3);
        match.Player1Name = QStringLiteral("Player %1").arg(match.Player1Id);
        match.Player2Name = QStringLiteral("Player %1").arg(match.Player2Id);
        match.CentreText = QStringLiteral("Tournament %1").arg(match.TourId);
        m_main.state.UpdateURL25 = QStringLiteral("http://127.0.0.1:%1/update.php").arg(m_port);
        m_main.state.LanguageTable.Load(
            QStringLiteral(TORVALE_SOURCE_DIR "/resources/lang/English.lng"));
        m_main.state.ShowHints = true;
        m_main.state.CursorCol = 0x00D1CE00;
    }

    ~OddsSetup()
    {
        // The server is killed here in the body, before the windows and services members are
        // destroyed.
        m_server.kill();
        m_server.waitForFinished(5000);
    }

    services::Services& Main() { return m_main; }

    // The window of its kind, made and shown at the first call; it goes with the setup.
    template <class Window> Window& Shown()
    {
        // One slot per window type in m_windows; a type that is not in the tuple does not compile.
        std::unique_ptr<Window>& window = std::get<std::unique_ptr<Window>>(m_windows);
        if (!window) {
            window = std::make_unique<Window>(m_main);
            window->show();
            QCoreApplication::processEvents();
        }
        return *window;
    }
    const QString& File() const { return m_file; }
    QUrl Url(const QString& path) const
    {
        // The file name is appended to the given folder path, for example /odds/ followed by the
        // chosen name.
        return core::WebServerUrl(m_main.state.UpdateURL25, path + m_file);
    }

  private:
    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
    QString m_file;
    bench::BareServices m_main;
    // Children of the services' window, so they go first.
    std::tuple<std::unique_ptr<TOddsForm>, std::unique_ptr<TScoringForm>> m_windows;
};

OddsBench::OddsBench() : m_setup(std::make_unique<OddsSetup>()) {}

OddsBench::~OddsBench() = default;

namespace {

// Loads and waits until the outcome is shown and painted.
template <class Window> void LoadAndPaint(Window& window)
{
    // Connects before loading so that an end signalled during the load is not missed. The loop
    // only runs while the window still reports fetching, because an end that was already signalled
    // would leave exec waiting.
    QEventLoop loop;
    const QMetaObject::Connection ended =
        QObject::connect(&window, &Window::LoadEnded, &loop, &QEventLoop::quit);
    if constexpr (std::is_same_v<Window, TOddsForm>)
        window.LoadOdds(true);
    else
        window.LoadScoring(true);
    if (window.Fetching())
        loop.exec();
    QObject::disconnect(ended);
    // Fewer than two grid rows counts as a failed load.
    if (window.Grid->RowCount() < 2)
        throw std::runtime_error("OddsLoad: the file did not load");
    // repaint paints at once, so the paint falls inside the timed call.
    window.Grid->repaint();
}

template <class Window>
SummaryRow RegisterLoad(OddsSetup& setup, const std::string& name, const QString& path)
{
    SummaryRow row;
    row.Label = name + " (" + setup.File().toStdString() + ", local server)";
    row.Ours = name;
    row.Bare = name + "Bare";
    row.LimitMs = kGoalMs;
    // The window lives with the setup: the benchmarks' registry outlives both.
    const auto open = [&setup] { return &setup.Shown<Window>(); };
    // BeforeOurs makes and shows the window first, so its creation is not part of the timed run.
    row.BeforeOurs = [open] { open(); };
    row.RunOurs = [open] { LoadAndPaint(*open()); };
    row.LastWindow = [open]() -> QWidget* { return open(); };
    if (InFirstShowingProcess())
        return row;

    const QUrl url = setup.Url(path);
    // A fresh client per run; any status other than 200 throws.
    row.RunBare = [url] {
        platform::HttpClient client;
        const platform::HttpResponse response = client.Get(url);
        if (response.status != 200)
            throw std::runtime_error("OddsLoad: the bare GET failed");
        benchmark::DoNotOptimize(response.body.size());
    };
    row.Rows = 1;
    ConfigureTiming(benchmark::RegisterBenchmark(row.Ours.c_str(), [open](benchmark::State& state) {
        // The same window is reloaded on every iteration.
        Window& shown = *open();
        for (auto _ : state)
            LoadAndPaint(shown);
    }));
    ConfigureTiming(benchmark::RegisterBenchmark(row.Bare.c_str(),
                                                 [run = row.RunBare](benchmark::State& state) {
                                                     for (auto _ : state)
                                                         run();
                                                 }));
    return row;
}

} // namespace

std::vector<SummaryRow> OddsBench::Register() const
{
    // Both rows load the same match's file, one under /odds/ and the other under /livescore/.
    return {RegisterLoad<TOddsForm>(*m_setup, "OddsLoad", QStringLiteral("/odds/")),
            RegisterLoad<TScoringForm>(*m_setup, "LiveScoreLoad", QStringLiteral("/livescore/"))};
}

} // namespace bench
