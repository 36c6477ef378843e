#include "shell/WholeRunWindows.h"

#include "browser/Games.h"
#include "live/Live.h"
#include "live/Odds.h"
#include "live/Scoring.h"
#include "shell/Main.h"
#include "shell/Wait.h"

namespace shell {

void CreateWholeRunWindows(TMainForm* main)
{
    WaitForm = new TWaitForm(main);
    GamesForm = new TGamesForm(main);
    OddsForm = new TOddsForm(main);
    ScoringForm = new TScoringForm(main);
    LiveForm = new TLiveForm(main);
}

void DestroyWholeRunWindows()
{
    delete LiveForm;
    LiveForm = nullptr;
    delete ScoringForm;
    ScoringForm = nullptr;
    delete OddsForm;
    OddsForm = nullptr;
    delete GamesForm;
    GamesForm = nullptr;
    delete WaitForm;
    WaitForm = nullptr;
}

} // namespace shell
