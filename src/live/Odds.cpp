#include "live/Odds.h"

#include "shell/Main.h"

TOddsForm* OddsForm = nullptr;

TOddsForm::TOddsForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("OddsForm");
}

void TOddsForm::LoadOdds(bool fromToday)
{
    if (fromToday || !MainForm)
        return;
    LoadedMatch = MainForm->CurrentMatchKey();
}
