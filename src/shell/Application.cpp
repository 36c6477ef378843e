#include "shell/Application.h"

#include <QApplication>
#include <QMainWindow>

namespace shell {

int RunProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("Torvale");
    QMainWindow w;
    w.setWindowTitle("Torvale");
    w.show();
    return app.exec();
}

} // namespace shell
