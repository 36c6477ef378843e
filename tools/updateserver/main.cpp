// The local update server:
//   torvale_updateserver --port N --folder DIR [--program-version V] [--cut NAME:LINES]
//                        [--web DIR]
// Listens on 127.0.0.1 (port 0: any free port) and prints "port N" once it listens. With
// --cut the first request for file NAME gets only its first LINES lines, without a length.
// With --web it also serves the match files and the live page of DIR.

#include "UpdateServer.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

int Usage()
{
    std::fputs("usage: torvale_updateserver --port N --folder DIR [--program-version V]"
               " [--cut NAME:LINES] [--web DIR]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QString folder;
    QString programVersion;
    QString cutName;
    QString web;
    int cutLines = -1;
    int port = -1;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i + 1 >= arguments.size())
            return Usage();
        if (argument == QLatin1String("--port")) {
            bool ok = false;
            port = arguments[++i].toInt(&ok);
            if (!ok || port < 0 || port > 65535)
                return Usage();
        } else if (argument == QLatin1String("--folder")) {
            folder = arguments[++i];
        } else if (argument == QLatin1String("--cut")) {
            const QStringList parts = arguments[++i].split(':');
            bool ok = false;
            cutLines = parts.value(1).toInt(&ok);
            cutName = parts.value(0);
            if (parts.size() != 2 || !ok || cutLines < 0 || cutName.isEmpty())
                return Usage();
        } else if (argument == QLatin1String("--web")) {
            web = arguments[++i];
        } else if (argument == QLatin1String("--program-version")) {
            programVersion = arguments[++i];
        } else {
            return Usage();
        }
    }
    if (port < 0 || folder.isEmpty())
        return Usage();
    if (!QDir(folder).exists()) {
        std::fprintf(stderr, "torvale_updateserver: no folder %s\n", qPrintable(folder));
        return 1;
    }

    UpdateServer server(folder, programVersion);
    if (!cutName.isEmpty())
        server.CutOnce(cutName, cutLines);
    if (!web.isEmpty())
        server.SetWebFolder(web);
    if (!server.Listen(quint16(port))) {
        std::fprintf(stderr, "torvale_updateserver: cannot listen on port %d: %s\n", port,
                     qPrintable(server.ErrorString()));
        return 1;
    }
    std::printf("port %u\n", unsigned(server.Port()));
    std::fflush(stdout);
    return application.exec();
}
