#include "live/Scoring.h"

#include "shell/Main.h"

TScoringForm* ScoringForm = nullptr;

TScoringForm::TScoringForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("ScoringForm");
}

void TScoringForm::LoadScoring(bool fromToday)
{
    if (fromToday || !MainForm)
        return;
    LoadedMatch = MainForm->CurrentMatchKey();
}
