/*
 * Keeps named probes that each turn some global state into text. As a googletest listener it reads
 * them all when a test starts and again when it ends, and adds a non-fatal failure for each probe
 * whose text changed. Probes are read in the order they were watched, so the two lists line up by
 * index.
 */
#include "support/GlobalStateGuard.h"

#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "platform/ProgramDir.h"
#include "support/Quitting.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QWidget>

namespace testsupport {

namespace {

QString Environment(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QStringLiteral("unset");
}

QString MessageHandler()
{
    // Qt has no getter for the handler: installing null returns the current one, which goes
    // straight back, and its address is compared as hex text.
    const QtMessageHandler handler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(handler);
    return QString::number(reinterpret_cast<quintptr>(handler), 16);
}

QString VisibleWindows()
{
    QStringList shown;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << QString::fromLatin1(window->metaObject()->className());
    shown.sort();
    return shown.join(QLatin1Char(' '));
}

} // namespace

GlobalStateGuard::GlobalStateGuard()
{
    Watch("decimal separator",
          [] { return QString(platform::FormatSettings::DecimalSeparator()); });
    Watch("clock", [] {
        // A minute of drift either way still reads 'real', so a slow test does not fail this
        // probe; only a clock set further off reads 'set'.
        const qint64 off = platform::Clock::Now().secsTo(QDateTime::currentDateTime());
        return off < -60 || off > 60 ? QStringLiteral("set") : QStringLiteral("real");
    });
    Watch("time zone", [] { return QString::fromUtf8(platform::Clock::LocalZone().id()); });
    Watch("current directory", [] { return QDir::currentPath(); });
    Watch("program folder", [] { return platform::ProgramFolder(); });
    Watch("TORVALE_SETTINGS", [] { return Environment("TORVALE_SETTINGS"); });
    Watch("XDG_CACHE_HOME", [] { return Environment("XDG_CACHE_HOME"); });
    Watch("message handler", &MessageHandler);
    Watch("default locale", [] { return QLocale().name(); });
    Watch("application quitting", [] { return QString::fromLatin1(Quitting() ? "yes" : "no"); });
    Watch("visible windows", &VisibleWindows);
}

void GlobalStateGuard::Watch(const char* name, Probe probe)
{
    m_probes.emplace_back(name, std::move(probe));
}

QStringList GlobalStateGuard::Read() const
{
    QStringList values;
    for (const auto& [name, probe] : m_probes)
        values << probe();
    return values;
}

void GlobalStateGuard::OnTestStart(const ::testing::TestInfo&)
{
    m_before = Read();
}

void GlobalStateGuard::OnTestEnd(const ::testing::TestInfo&)
{
    // End events reach the listeners last added first: the failure is counted and printed
    // with the test.
    const QStringList after = Read();
    // Every probe must be watched before the first test starts, so that m_before and after have
    // the same length and order.
    for (qsizetype i = 0; i < after.size(); ++i)
        if (after[i] != m_before[i])
            ADD_FAILURE() << "The test leaves the " << m_probes[size_t(i)].first << " at '"
                          << after[i].toStdString() << "'; it found '" << m_before[i].toStdString()
                          << "'.";
}

} // namespace testsupport
