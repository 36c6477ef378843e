// The bare side of the start-up row: a program that links Qt Widgets alone and shows an empty
// window of the size given as WxH, reporting its first paint through the program's own hook.
#include "shell/FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList size = QString::fromLatin1(argc > 1 ? argv[1] : "").split('x');
    QWidget window;
    window.resize(size.value(0).toInt(), size.value(1).toInt());
    shell::QuitAtFirstPaintWhenAsked(&window);
    window.show();
    return app.exec();
}
