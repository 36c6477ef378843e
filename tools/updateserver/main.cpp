// The local update server:
//   torvale_updateserver --port N --folder DIR [--program-version V]
// Listens on 127.0.0.1 (port 0: any free port) and prints "port N" once it listens.

#include "UpdateServer.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

int Usage()
{
    std::fputs("usage: torvale_updateserver --port N --folder DIR [--program-version V]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QString folder;
    QString programVersion;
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
    if (!server.Listen(quint16(port))) {
        std::fprintf(stderr, "torvale_updateserver: cannot listen on port %d: %s\n", port,
                     qPrintable(server.ErrorString()));
        return 1;
    }
    std::printf("port %u\n", unsigned(server.Port()));
    std::fflush(stdout);
    return application.exec();
}
