#include "platform/SaveFile.h"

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
