// Placeholder until the commands land with the views and the player picker.
#include "shell/Main.h"

void TMainForm::ConnectCommands() {}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    return QMainWindow::eventFilter(watched, event);
}
