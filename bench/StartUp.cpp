#include "StartUp.h"

#include "shell/FirstPaint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#include <stdexcept>

namespace bench {

namespace {

constexpr int kTimeoutMs = 20000;

} // namespace

StartUpTimer::StartUpTimer(const QString& runtimeFolder)
    : m_environment(QProcessEnvironment::systemEnvironment())
{
    m_environment.insert("TORVALE_FIRST_PAINT_EXIT", "1");
    m_environment.insert("XDG_RUNTIME_DIR", runtimeFolder);
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) {
        m_environment.insert("QT_QPA_PLATFORM", "offscreen");
        return;
    }
    // Xvfb picks a free display and writes its number once it takes connections.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    QByteArray number;
    while (!number.contains('\n') && m_server.waitForReadyRead(kTimeoutMs))
        number += m_server.readAllStandardOutput();
    if (!number.contains('\n'))
        throw std::runtime_error("Xvfb did not start: " +
                                 m_server.readAllStandardError().toStdString());
    m_display = ':' + QString::fromLatin1(number.trimmed());
    m_environment.insert("DISPLAY", m_display);
    m_environment.insert("QT_QPA_PLATFORM", "xcb");
}

StartUpTimer::~StartUpTimer()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        m_server.waitForFinished(kTimeoutMs);
    }
}

StartUpTimer::Result StartUpTimer::Run(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    while (!output.contains('\n') && process.waitForReadyRead(kTimeoutMs))
        output += process.readAllStandardOutput();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished(kTimeoutMs);

    static const QRegularExpression report(R"(first paint (\d+)x(\d+))");
    const QRegularExpressionMatch match = report.match(QString::fromUtf8(output));
    if (!match.hasMatch())
        throw std::runtime_error(program.toStdString() + " reported no first paint: " +
                                 process.readAllStandardError().toStdString());
    return {ms, QSize(match.captured(1).toInt(), match.captured(2).toInt())};
}

QString StartUpTimer::Platform() const
{
    return m_display.isEmpty() ? QStringLiteral("offscreen") : "xcb on Xvfb " + m_display;
}

int RunEmptyWindow(int argc, char** argv, const QSize& size)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(size);
    shell::QuitAtFirstPaintWhenAsked(&window);
    window.show();
    return app.exec();
}

} // namespace bench
