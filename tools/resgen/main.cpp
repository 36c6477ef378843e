// Draws the program's pictures and writes them, with the .qrc that lists them, into the
// folder given as the first argument. Run at build time on the offscreen platform.
#include "BoardPictures.h"
#include "FlagPictures.h"
#include "IconPictures.h"
#include "PictureSet.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 2) {
        err << "usage: resgen <output folder> [<flag folder>]\n";
        return 2;
    }
    const QString flagFolder = args.size() > 2 ? args[2] : QString("/usr/share/iso-flags-svg");

    resgen::PictureSet set;
    QString error = resgen::AddFlagPictures(set, flagFolder);
    if (error.isEmpty()) {
        resgen::AddBoardPictures(set);
        resgen::AddIconPictures(set);
        error = resgen::AddZodiacPictures(set);
    }
    if (error.isEmpty())
        error = set.Write(args[1]);
    if (!error.isEmpty()) {
        err << "resgen: " << error << "\n";
        return 1;
    }
    return 0;
}
