#include "shell/WholeRunWindows.h"

#include "browser/Games.h"
#include "live/Live.h"
#include "live/Odds.h"
#include "live/Scoring.h"
#include "shell/Services.h"
#include "widgets/Wait.h"

namespace shell {

using widgets::TWaitForm;
using widgets::WaitForm;

void CreateWholeRunWindows(Services& main, Later later)
{
    WaitForm = nullptr;
    GamesForm = nullptr;
    if (later == Later::None)
        CreateLaterWindows(main);
    OddsForm = new TOddsForm(main);
    ScoringForm = new TScoringForm(main);
    LiveForm = new TLiveForm(main.Window());
}

void CreateLaterWindows(Services& main)
{
    if (!WaitForm)
        WaitForm = new TWaitForm(main.Window());
    if (!GamesForm)
        GamesForm = new TGamesForm(main);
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
