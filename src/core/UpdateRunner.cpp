/*
 * Runs the lines of one update file as statements inside a transaction, then checks that the file
 * set the database version to its own number before committing. Each statement is watched for a
 * time budget and for the user's stop request. StatementWatch is shared with the connection's
 * RunLimits through a callback, so the database layer can break off a long statement from inside.
 * The watch's Stopped state then tells the catch block which error to throw. The watch, the run
 * limits and the table restriction live in an inner scope, so they are gone before the transaction
 * ends.
 */
#include "core/UpdateRunner.h"

#include "core/UpdateScript.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/RunLimits.h"

#include <QElapsedTimer>

namespace core {

namespace {

// How often a running file asks whether to stop.
constexpr qint64 kBreathMs = 40;
// Lines longer than this are cut in messages by LineForMessage.
constexpr qsizetype kMessageLineChars = 200;

// Watches one file's statements: the time of the running one and the user's wish to stop.
class StatementWatch
{
  public:
    // Why the running statement was interrupted. It stays None when the statement failed by
    // itself, and ApplyUpdateFile uses that to pick its error.
    enum class Stop { None, OverBudget, Cancelled };

    explicit StatementWatch(const UpdateLimits& limits) : m_limits(limits)
    {
        m_sinceBreath.start();
    }

    // Called before each line so the budget counts from that line's start; the pause time of the
    // previous line is dropped.
    void StartStatement()
    {
        m_statement.start();
        m_pausedMs = 0;
    }

    // True when the running statement must stop.
    bool Interrupt()
    {
        // Time spent inside stopRequested is subtracted. With a 5000 ms budget and 300 ms of
        // breathing, a statement may run 5300 ms of wall time.
        if (m_statement.elapsed() - m_pausedMs > m_limits.statementBudgetMs) {
            m_stop = Stop::OverBudget;
            return true;
        }
        // Without a callback only the budget applies; with one, it is asked at most once every 40
        // ms.
        if (m_limits.stopRequested && m_sinceBreath.elapsed() >= kBreathMs) {
            // The time the window takes to breathe is not the statement's.
            QElapsedTimer breath;
            breath.start();
            const bool stop = m_limits.stopRequested();
            m_pausedMs += breath.elapsed();
            m_sinceBreath.restart();
            if (stop) {
                m_stop = Stop::Cancelled;
                return true;
            }
        }
        return false;
    }

    Stop Stopped() const { return m_stop; }

  private:
    // Held by reference, so the limits must outlive the watch; they do, since the watch lives only
    // inside ApplyUpdateFile.
    const UpdateLimits& m_limits;
    QElapsedTimer m_statement;
    QElapsedTimer m_sinceBreath;
    qint64 m_pausedMs = 0;
    Stop m_stop = Stop::None;
};

// Gives -1 for text that is no integer, so an unreadable version compares unequal to any
// non-negative file number.
int VersionNumber(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : -1;
}

} // namespace

const QStringList& UpdateTables()
{
    static const QStringList tables = {
        QStringLiteral("players"), QStringLiteral("matches"), QStringLiteral("stats"),
        QStringLiteral("tours"),   QStringLiteral("rounds"),  QStringLiteral("ratings"),
        QStringLiteral("version"), QStringLiteral("url"),     QStringLiteral("today"),
        QStringLiteral("points"),  QStringLiteral("events"),  QStringLiteral("records"),
        QStringLiteral("links")};
    return tables;
}

UpdateLineError::UpdateLineError(int line, const QString& text, const std::string& reason)
    : std::runtime_error(reason), m_line(line), m_text(text)
{
}

UpdateCancelled::UpdateCancelled() : std::runtime_error("The update was cancelled.") {}

void ApplyUpdateFile(db::Connection& connection, int number, const QStringList& lines,
                     const UpdateLimits& limits)
{
    if (lines.isEmpty())
        throw UpdateLineError(-1, QString(), "The update file holds no lines.");
    db::Transaction transaction(connection);
    {
        // Ends before the transaction does, so that its rollback runs unbounded.
        StatementWatch watch(limits);
        const db::RunLimits bounds(connection, limits.maxValueBytes,
                                   [&watch] { return watch.Interrupt(); });
        const db::TableRestriction restriction(connection, UpdateTables());
        for (int j = 0; j < lines.size(); ++j) {
            watch.StartStatement();
            try {
                // Checked once before running, so a pending stop or an exhausted budget is seen
                // even for a statement too short for the callback to be asked during it.
                if (watch.Interrupt())
                    throw std::runtime_error("stopped");
                connection.Execute(ExpandUpdateScript(lines[j]));
            } catch (const std::exception& error) {
                // The watch's state decides the error, not the caught exception: an interruption
                // comes out of Execute as an ordinary exception.
                switch (watch.Stopped()) {
                case StatementWatch::Stop::Cancelled:
                    throw UpdateCancelled();
                case StatementWatch::Stop::OverBudget:
                    throw UpdateLineError(
                        j, lines[j],
                        QStringLiteral("The statement ran longer than %1 seconds.")
                            .arg(limits.statementBudgetMs / 1000.0)
                            .toStdString());
                case StatementWatch::Stop::None:
                    throw UpdateLineError(j, lines[j], error.what());
                }
            }
        }
    }
    // A file that breaks off early never reaches the line that sets its version.
    const QString reached = ReadDatabaseVersion(connection).version;
    // An empty or non-numeric version gives -1 and so fails this check.
    if (VersionNumber(reached) != number) {
        throw UpdateLineError(
            -1, QString(),
            QStringLiteral("The file is incomplete: after its %1 lines the database version is "
                           "%2, not %3.")
                .arg(lines.size())
                .arg(reached.isEmpty() ? QStringLiteral("unknown") : LineForMessage(reached))
                .arg(number)
                .toStdString());
    }
    // Reached only when every line ran and the version matches; any throw before this leaves the
    // transaction uncommitted.
    transaction.Commit();
}

DatabaseVersion ReadDatabaseVersion(db::Connection& connection)
{
    db::DataSet version(&connection);
    version.SetCommandText(QStringLiteral("select * from version"));
    version.Open();
    return {version.FieldByName(QStringLiteral("VER")).AsString(),
            version.FieldByName(QStringLiteral("DAT")).AsString()};
}

QString LineForMessage(const QString& line)
{
    if (line.size() <= kMessageLineChars)
        return line;
    // Do not split a surrogate pair.
    qsizetype cut = kMessageLineChars;
    // If the 200th character is a high surrogate, the cut moves to 199 so its low half is not left
    // alone.
    if (line[cut - 1].isHighSurrogate())
        --cut;
    return line.left(cut) + QStringLiteral("... (%1 characters)").arg(line.size());
}

} // namespace core
