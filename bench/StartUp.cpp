/*
 * Measures a process's start-up until its first paint. The constructor fixes the child
 * environment: the first-paint exit flag, the runtime folder, and xcb when an Xvfb binary is
 * found, otherwise offscreen. Run starts the display once, on first use, then launches the
 * program. It stops the clock at the program's first output line, waits for the program to end and
 * parses the reported window size.
 */
#include "StartUp.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <stdexcept>

#include <signal.h>
#include <sys/prctl.h>

namespace bench {

namespace {

// Bound for every wait: display start, first output, process end and server stop.
constexpr int kTimeoutMs = 20000;

} // namespace

StartUpTimer::StartUpTimer(const QString& runtimeFolder)
    : m_server(QStandardPaths::findExecutable("Xvfb")),
      m_environment(QProcessEnvironment::systemEnvironment())
{
    m_environment.insert("TORVALE_FIRST_PAINT_EXIT", "1");
    m_environment.insert("XDG_RUNTIME_DIR", runtimeFolder);
    m_environment.insert("QT_QPA_PLATFORM", m_server.isEmpty() ? "offscreen" : "xcb");
}

StartUpTimer::~StartUpTimer()
{
    if (m_serverProcess.state() != QProcess::NotRunning) {
        m_serverProcess.terminate();
        m_serverProcess.waitForFinished(kTimeoutMs);
    }
}

void StartUpTimer::StartServer()
{
    // Xvfb picks a free display and writes its number once it takes connections; it ends
    // with this process, however that ends.
    m_serverProcess.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_serverProcess.start(m_server,
                          {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    QByteArray number;
    while (!number.contains('\n') && m_serverProcess.waitForReadyRead(kTimeoutMs))
        number += m_serverProcess.readAllStandardOutput();
    if (!number.contains('\n'))
        throw std::runtime_error("Xvfb did not start: " +
                                 m_serverProcess.readAllStandardError().toStdString());
    // With -displayfd 1, Xvfb writes the display number to its standard output; a reply of 5 and a
    // newline gives DISPLAY=:5.
    m_environment.insert("DISPLAY", ':' + QString::fromLatin1(number.trimmed()));
}

StartUpTimer::Result StartUpTimer::Run(const QString& program, const QStringList& arguments)
{
    // The server starts only when Xvfb was found and the server is not already running.
    if (!m_server.isEmpty() && m_serverProcess.state() == QProcess::NotRunning)
        StartServer();
    QProcess process;
    process.setProcessEnvironment(m_environment);
    QByteArray output;
    QElapsedTimer timer;
    // Timing starts just before the start call and ends when the first full line arrives, not at
    // exit.
    timer.start();
    process.start(program, arguments);
    while (!output.contains('\n') && process.waitForReadyRead(kTimeoutMs))
        output += process.readAllStandardOutput();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished(kTimeoutMs);

    // An output of first paint 1280x1024 gives QSize(1280, 1024); only the output read up to the
    // first newline is searched.
    static const QRegularExpression report(R"(first paint (\d+)x(\d+))");
    const QRegularExpressionMatch match = report.match(QString::fromUtf8(output));
    if (!match.hasMatch())
        throw std::runtime_error(program.toStdString() + " reported no first paint: " +
                                 process.readAllStandardError().toStdString());
    return {ms, QSize(match.captured(1).toInt(), match.captured(2).toInt())};
}

QString StartUpTimer::Platform() const
{
    return m_server.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb on Xvfb");
}

} // namespace bench
