#include "shell/WholeRunWindows.h"

#include "browser/Games.h"
#include "live/Live.h"
#include "live/LiveViewLoader.h"
#include "live/Odds.h"
#include "live/Scoring.h"
#include "shell/Services.h"
#include "widgets/Wait.h"

#include <QCoreApplication>

namespace shell {

WholeRunWindows::WholeRunWindows() = default;

WholeRunWindows::~WholeRunWindows()
{
    Destroy();
}

void WholeRunWindows::Create(Services& main, Later later)
{
    if (later == Later::None)
        CreateLater(main);
    odds_ = std::make_unique<TOddsForm>(main);
    scoring_ = std::make_unique<TScoringForm>(main);
    live_ = std::make_unique<TLiveForm>(
        main, std::make_unique<LiveViewLoader>([&main](const QUrl& url) { main.OpenUrl(url.toString()); },
                                               QCoreApplication::applicationDirPath()));
}

void WholeRunWindows::CreateLater(Services& main)
{
    if (!wait_)
        wait_ = std::make_unique<widgets::TWaitForm>(main.Window());
    if (!games_)
        games_ = std::make_unique<TGamesForm>(main);
}

void WholeRunWindows::Destroy()
{
    live_.reset();
    scoring_.reset();
    odds_.reset();
    games_.reset();
    wait_.reset();
}

} // namespace shell
