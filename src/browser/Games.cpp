#include "browser/Games.h"

TGamesForm* GamesForm = nullptr;

TGamesForm::TGamesForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("GamesForm");
}
