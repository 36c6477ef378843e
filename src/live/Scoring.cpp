#include "live/Scoring.h"

#include "shell/Services.h"

TScoringForm::TScoringForm(shell::Services& owner) : QDialog(owner.Window()), main_(owner)
{
    setObjectName("ScoringForm");
}

void TScoringForm::LoadScoring(bool fromToday)
{
    if (fromToday)
        return;
    LoadedMatch = main_.CurrentMatchKey();
}
