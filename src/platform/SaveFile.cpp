#include "platform/SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace platform {

namespace {

QString& InjectedFailure()
{
    thread_local QString reason;
    return reason;
}

} // namespace

void WriteFileAsUnit(const QString& path, const QByteArray& data,
                     QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    const auto fail = [&](const QString& reason) {
        file.cancelWriting();
        throw SaveFileError(reason.toStdString());
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    if (permissions && !file.setPermissions(permissions))
        fail(file.errorString());
    if (file.write(data) != data.size())
        fail(file.errorString());
    if (!file.flush())
        fail(file.errorString());
    if (!InjectedFailure().isEmpty())
        fail(InjectedFailure());
    if (!file.commit())
        fail(file.errorString());
}

int RemoveLeftoverSaves(const QString& path)
{
    constexpr qint64 kMinimumAgeSeconds = 10 * 60;
    const QFileInfo target(path);
    const QRegularExpression aside(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(target.fileName())));
    const QDateTime written = QDateTime::currentDateTimeUtc().addSecs(-kMinimumAgeSeconds);
    int removed = 0;
    const QFileInfoList entries =
        target.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (!aside.match(entry.fileName()).hasMatch() || entry.lastModified().toUTC() >= written)
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

FailFileWritesForTesting::FailFileWritesForTesting(const QString& reason)
    : m_previous(InjectedFailure())
{
    InjectedFailure() = reason;
}

FailFileWritesForTesting::~FailFileWritesForTesting()
{
    InjectedFailure() = m_previous;
}

} // namespace platform
