/*
 * Resolves the program folder (a test override, else the running application's folder, else the
 * current directory) and finds files under it by matching each path part without regard to case.
 */
#include "platform/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
QString& Override()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!Override().isEmpty())
        return Override();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetProgramFolderOverride(const QString& folder)
{
    Override() = folder;
}

QString ProgramFile(const QString& name)
{
    QDir dir(ProgramFolder());
    QString path = name;
    path.replace('\\', '/');
    // Walk the path part by part so that "Lang/english.lng" finds "lang/English.lng".
    const QStringList parts = path.split('/', Qt::SkipEmptyParts);
    QString current = dir.absolutePath();
    for (const QString& part : parts) {
        QDir d(current);
        QString found;
        const QStringList entries =
            d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& e : entries) {
            // An exact spelling wins and ends the search; among case-only matches, the last one
            // listed is kept.
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                found = e;
                if (e == part)
                    break;
            }
        }
        // A part with no match is joined as written, so the result still points where the file
        // would be.
        current = d.filePath(found.isEmpty() ? part : found);
    }
    return current;
}

} // namespace platform
