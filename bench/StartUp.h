#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

namespace bench {

// Start-up of a whole process: the time from starting a program until it reports its first
// paint through the hook of shell/FirstPaint.h. The programs run on a display of their own
// when Xvfb is there (a window system costs a start its share), else on the offscreen platform.
class StartUpTimer
{
  public:
    // `runtimeFolder` (private to the user) keeps the programs' single-instance lock apart
    // from a real run's. The display is started with the first run.
    explicit StartUpTimer(const QString& runtimeFolder);
    ~StartUpTimer();
    StartUpTimer(const StartUpTimer&) = delete;
    StartUpTimer& operator=(const StartUpTimer&) = delete;

    struct Result
    {
        double Ms = 0; // from the start of the process to its report
        QSize Window;  // the size of the painted window
    };
    // Runs the program to its first paint and waits for its end; throws when it reports none.
    Result Run(const QString& program, const QStringList& arguments = {});

    // "xcb on Xvfb" or "offscreen".
    QString Platform() const;

  private:
    void StartServer();

    QString m_server;
    QProcess m_serverProcess;
    QProcessEnvironment m_environment;
};

} // namespace bench
