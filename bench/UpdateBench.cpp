/*
 * Times applying a run of update files through the program's update dialog against executing the
 * same statements straight on SQLite. UpdateSetup copies the large demo database, generates files
 * continuing it, precomputes each file's translated statements and starts a local update server
 * for the files. Every run starts after Reset has restored the work copy, so each update begins at
 * the same version. The benchmark times ours and reports the bare time as the bare_ms counter; the
 * summary weighs their difference against the goal. Setup is made on first use, so registering
 * alone writes nothing and starts no server.
 */
#include "UpdateBench.h"

#include "BareServices.h"
#include "ChildProcess.h"
#include "ProgramCopy.h"

#include "core/UpdateScript.h"
#include "demodata/Sql.h"
#include "demodata/Updates.h"
#include "platform/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "services/Services.h"
#include "shell/Update.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

constexpr int kFiles = 50;
constexpr int kLinesPerFile = 1000;
// Most of an update is SQLite writing the statements, and that moves with the disk: the goal
// is for what the update adds to it (fetching, decoding, expanding and translating the
// lines), 15 microseconds a line.
constexpr double kGoalBeyondBareMs = 15e-3 * kFiles * kLinesPerFile;

// The update dialog needs only the main database's connection string of the main window.
class UpdateServices : public bench::BareServices
{
  public:
    // Each value is quoted for the connection string, so a path or password holding separators
    // stays one value.
    UpdateServices(const QString& database, const QString& password)
        : BareServices(
              QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2")
                  .arg(db::QuoteConnectionValue(database), db::QuoteConnectionValue(password)))
    {
    }
};

// The demo databases are written with the installation's password.
QString InstalledPassword()
{
    // The password comes from the defaults file in the source tree, opened read-only and never
    // created.
    platform::Settings defaults(
        QStringLiteral(TORVALE_SOURCE_DIR "/resources/settings/torvale-defaults.reg"));
    defaults.Open(platform::Settings::Access::ReadOnlyNoCreate);
    return defaults.ReadString(QStringLiteral("DbPassword"));
}

} // namespace

namespace bench {

// A copy of the demo main database, the update files that continue it, the local update
// server serving them, and the statements as the bare run hands them to SQLite.
class UpdateSetup
{
  public:
    explicit UpdateSetup(const QString& dataFolder)
    {
        const QString large = dataFolder + QStringLiteral("/viveded.mdb");
        if (!QFile::exists(large))
            throw std::runtime_error("no " + large.toStdString() +
                                     " (build the target demodata_large first)");
        // The pristine copy is never written after this; runs only work on work.mdb.
        CopyToDisk(large, Path("pristine.mdb"));
        std::vector<demo::UpdateFile> files;
        {
            demo::sql::Database main(Path("pristine.mdb"));
            sqlite3* handle = main.Handle();
            // The generator is asked for two lines fewer than kLinesPerFile; the check below
            // requires each file to split into exactly kLinesPerFile lines.
            files = demo::MakeUpdateFiles(handle, {kFiles, kLinesPerFile - 2, false, 1});
            // The inner block closes the database before the files are written and the work copy
            // is made from it.
            demo::sql::Statement version(handle, "select ver, dat from version");
            version.Next();
            m_version = QString::number(version.Int(0));
        }
        demo::WriteUpdateFiles(Path("files"), files);
        // Each file moves the version on by one: from version v, the last version is v + 50.
        m_lastVersion = QString::number(m_version.toInt() + kFiles);

        // The work copy is made here already, because the connection below needs it to give table
        // columns for translation.
        Reset();
        db::Connection connection(
            UpdateServices(Path("work.mdb"), m_password).MainConnectionString());
        for (const demo::UpdateFile& file : files) {
            std::vector<QByteArray> statements;
            // Decoded, split, expanded and translated in that order, so the bare run executes the
            // same statements the update would.
            for (const QString& line : core::SplitUpdateLines(core::DecodeUpdateText(file.text)))
                statements.push_back(
                    db::TranslateJetSql(core::ExpandUpdateScript(line), [&](const QString& t) {
                        return connection.TableColumns(t);
                    }).toUtf8());
            if (statements.size() != kLinesPerFile)
                throw std::runtime_error("an update file of the benchmark has another length");
            m_statements.push_back(statements);
        }

        EndWithThisProcess(m_server);
        // Port 0 leaves the choice to the server; the port is read from its first line, after that
        // line's first five characters.
        m_server.start(QStringLiteral(TORVALE_UPDATE_SERVER),
                       {"--port", "0", "--folder", Path("files")});
        // Waits up to 10 s for that first line; without it there is no port to put in the update
        // address.
        if (!m_server.waitForReadyRead(10000))
            throw std::runtime_error("the local update server did not start");
        m_port = m_server.readLine().trimmed().mid(5).toInt();
    }

    ~UpdateSetup()
    {
        // Killed and awaited for up to 5 s, so the server does not outlive the temporary folder it
        // serves.
        m_server.kill();
        m_server.waitForFinished(5000);
    }

    // The work copy back at the version the files start from.
    void Reset() const
    {
        QFile::remove(Path("work.mdb"));
        CopyToDisk(Path("pristine.mdb"), Path("work.mdb"));
    }

    double RunOurs() const
    {
        // A fresh services object each run, starting at the pristine version and pointed at the
        // local server.
        UpdateServices main(Path("work.mdb"), m_password);
        main.state.DbVersion = m_version;
        main.state.ProgramVersion = QStringLiteral("2.8");
        main.state.UpdateURL25 = QStringLiteral("http://127.0.0.1:%1/update.php").arg(m_port);
        main.state.LanguageTable.Load(
            QStringLiteral(TORVALE_SOURCE_DIR "/resources/lang/English.lng"));
        QElapsedTimer timer;
        timer.start();
        {
            TUpdateForm form(main);
            while (form.Timer1->isActive())
                form.Timer1Timer();
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        // An update that stops short throws, so no partial update is ever reported as a time.
        if (main.state.DbVersion != m_lastVersion)
            throw std::runtime_error("the update stopped at version " +
                                     main.state.DbVersion.toStdString());
        return ms;
    }

    double RunBare() const
    {
        QElapsedTimer timer;
        timer.start();
        // Opening the connection counts in the bare time, as the dialog's own opening counts in
        // ours.
        db::Connection connection(
            UpdateServices(Path("work.mdb"), m_password).MainConnectionString());
        sqlite3* handle = connection.Handle();
        for (const std::vector<QByteArray>& file : m_statements) {
            // One transaction per file, committed after its last statement.
            Exec(handle, "begin");
            for (const QByteArray& sql : file) {
                sqlite3_stmt* statement = nullptr;
                // A statement that fails to prepare, or whose step does not end with SQLITE_DONE,
                // is finalized and throws with SQLite's message.
                if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement,
                                       nullptr) != SQLITE_OK ||
                    sqlite3_step(statement) != SQLITE_DONE) {
                    sqlite3_finalize(statement);
                    throw std::runtime_error(sqlite3_errmsg(handle));
                }
                sqlite3_finalize(statement);
            }
            Exec(handle, "commit");
        }
        return double(timer.nsecsElapsed()) / 1e6;
    }

  private:
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    static void Exec(sqlite3* handle, const char* sql)
    {
        if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle));
    }

    QTemporaryDir m_dir;
    QString m_password = InstalledPassword();
    QString m_version;
    QString m_lastVersion;
    std::vector<std::vector<QByteArray>> m_statements;
    mutable QProcess m_server;
    int m_port = 0;
};

UpdateBench::UpdateBench(const QString& dataFolder) : m_dataFolder(dataFolder) {}

UpdateBench::~UpdateBench() = default;

// Made at the first run: it writes the files and starts the server.
UpdateSetup& UpdateBench::Setup() const
{
    if (!m_setup)
        m_setup = std::make_unique<UpdateSetup>(m_dataFolder);
    return *m_setup;
}

SummaryRow UpdateBench::Register() const
{
    SummaryRow row;
    row.Label = "UpdateFiles (" + std::to_string(kFiles) + " files of " +
                std::to_string(kLinesPerFile) + " lines)";
    row.Ours = "UpdateFiles/50x1000";
    row.LimitMs = kGoalBeyondBareMs;
    row.LimitBeyondBare = true;
    row.BareInOurs = true;
    // BeforeOurs restores the work copy, and RunBare does too, because any earlier run has already
    // carried it to the last version.
    row.BeforeOurs = [this] { Setup().Reset(); };
    row.RunOurs = [this] { Setup().RunOurs(); };
    row.RunBare = [this] {
        Setup().Reset();
        Setup().RunBare();
    };
    // Each iteration resets, runs bare, and resets again while paused, then times ours. Three
    // repetitions of one iteration each, with only the aggregates shown; the summary takes their
    // median.
    benchmark::RegisterBenchmark(row.Ours.c_str(),
                                 [this](benchmark::State& state) {
                                     UpdateSetup& setup = Setup();
                                     double ours = 0;
                                     double bare = 0;
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         setup.Reset();
                                         bare += setup.RunBare();
                                         setup.Reset();
                                         state.ResumeTiming();
                                         ours += setup.RunOurs();
                                     }
                                     // With one iteration per repetition, bare / runs is that
                                     // repetition's single bare run in milliseconds.
                                     const double runs = double(state.iterations());
                                     state.counters["bare_ms"] = bare / runs;
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->DisplayAggregatesOnly();
    return row;
}

} // namespace bench
