#include "live/Odds.h"

#include "shell/Services.h"

TOddsForm::TOddsForm(shell::Services& owner) : QDialog(owner.Window()), main_(owner)
{
    setObjectName("OddsForm");
}

void TOddsForm::LoadOdds(bool fromToday)
{
    if (fromToday)
        return;
    LoadedMatch = main_.CurrentMatchKey();
}
