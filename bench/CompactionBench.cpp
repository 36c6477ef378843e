/*
 * Times the compaction of the main database on a copy in a temporary folder, beside a bare SQLite
 * VACUUM INTO of the same file. The constructor copies the program's main database into the
 * QTemporaryDir, so the compaction only ever replaces the copy, and the folder goes away with the
 * object. Register builds one row with a run for each side and registers both with five
 * repetitions of wall time in milliseconds. The bare side writes a second file that is removed
 * after each run, outside the timing.
 */
#include "CompactionBench.h"

#include "ProgramCopy.h"

#include "core/Compaction.h"
#include "core/ConnectionStrings.h"
#include "platform/ProgramDir.h"
#include "platform/Settings.h"

#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace bench {

namespace {

// What the compaction rests on: SQLite writing the compacted copy, nothing checked or renamed.
void BareVacuumInto(const QString& file, const QString& copy)
{
    sqlite3* db = nullptr;
    // sqlite3_open_v2 can hand back a handle even when it fails, so it is closed before throwing.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the database copy");
    }
    // Doubling single quotes makes the path a valid SQL string literal; for example a'b.mdb
    // becomes 'a''b.mdb'.
    const QByteArray sql = "vacuum into '" + QFile::encodeName(copy).replace('\'', "''") + "'";
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    // The handle is closed before the result is checked, so it is closed on both outcomes.
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("vacuum into failed");
}

} // namespace

// m_dir is built before m_file because it is declared first, so filePath already points into the
// temporary folder.
CompactionBench::CompactionBench()
    : m_file(m_dir.filePath(QStringLiteral("viveded.mdb"))),
      m_password(platform::Settings().ReadString(QStringLiteral("DbPassword")))
{
    CopyToDisk(platform::ProgramFile(core::MainDatabaseFile()), m_file);
}

SummaryRow CompactionBench::Register() const
{
    SummaryRow row;
    // Shifting right by 20 gives whole mebibytes, rounded down; for example 52,428,800 bytes shows
    // as 50 MB.
    row.Label = "Compaction (" + std::to_string(QFileInfo(m_file).size() >> 20) + " MB file)";
    row.Ours = "Compaction";
    row.Bare = "CompactionBareVacuumInto";
    // A command the user starts now and then: no view's limit, and it checks what it wrote.
    row.LimitMs = 2000;

    const auto configure = [](benchmark::internal::Benchmark* benchmark) {
        benchmark->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->DisplayAggregatesOnly();
    };
    // Copies are captured so the registered lambdas do not refer to this object.
    const QString file = m_file;
    const QString password = m_password;
    configure(
        benchmark::RegisterBenchmark(row.Ours.c_str(), [file, password](benchmark::State& state) {
            for (auto _ : state)
                core::CompactDatabase(file, password);
        }));
    row.RunOurs = [file, password] { core::CompactDatabase(file, password); };
    const QString copy = m_dir.filePath(QStringLiteral("bare-copy.mdb"));
    row.RunBare = [file, copy] {
        BareVacuumInto(file, copy);
        QFile::remove(copy);
    };
    configure(benchmark::RegisterBenchmark(row.Bare.c_str(), [file, copy](benchmark::State& state) {
        for (auto _ : state) {
            BareVacuumInto(file, copy);
            state.PauseTiming();
            // VACUUM INTO fails when the target file already exists, so the copy is removed after
            // each run, with the timer paused.
            QFile::remove(copy);
            state.ResumeTiming();
        }
    }));
    return row;
}

} // namespace bench
