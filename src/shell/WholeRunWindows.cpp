/*
 * Builds, shows and tears down the windows kept for the whole run. Create makes the odds,
 * live-score and live-page windows, and also the wait and filter windows unless they are left for
 * a later CreateLater call. The Show and Reload calls do nothing for a window that is still null.
 */
#include "shell/WholeRunWindows.h"

#include "browser/Games.h"
#include "live/Live.h"
#include "live/LiveViewLoader.h"
#include "live/Odds.h"
#include "live/Scoring.h"
#include "services/Services.h"
#include "widgets/Wait.h"

#include <QCoreApplication>

namespace shell {

WholeRunWindows::WholeRunWindows() = default;

WholeRunWindows::~WholeRunWindows()
{
    Destroy();
}

void WholeRunWindows::Create(services::Services& main, Later later)
{
    // With Later::None the two deferred windows are made first, before the other three.
    if (later == Later::None)
        CreateLater(main);
    m_odds = std::make_unique<TOddsForm>(main);
    m_scoring = std::make_unique<TScoringForm>(main);
    m_live = std::make_unique<TLiveForm>(
        main,
        std::make_unique<LiveViewLoader>([&main](const QUrl& url) { main.OpenUrl(url.toString()); },
                                         QCoreApplication::applicationDirPath()));
}

void WholeRunWindows::CreateLater(services::Services& main)
{
    // Each window is made only while its pointer is null, so calling CreateLater again after
    // Create does not replace either one.
    if (!m_wait)
        m_wait = std::make_unique<widgets::TWaitForm>(main.Window());
    if (!m_games)
        m_games = std::make_unique<TGamesForm>(main);
}

void WholeRunWindows::ShowTodayMatchOdds() const
{
    if (!m_odds)
        return;
    m_odds->LoadOdds(true);
    m_odds->show();
}

void WholeRunWindows::ShowTodayMatchScoring() const
{
    if (!m_scoring)
        return;
    m_scoring->LoadScoring(true);
    m_scoring->show();
}

void WholeRunWindows::ReloadTodayMatchWindows() const
{
    // Only windows already on screen are reloaded; hidden ones load when they are next shown.
    if (m_odds && m_odds->isVisible())
        m_odds->LoadOdds(true);
    if (m_scoring && m_scoring->isVisible())
        m_scoring->LoadScoring(true);
}

void WholeRunWindows::ShowLivePage() const
{
    if (!m_live)
        return;
    m_live->show();
    // raise() brings an already open live window to the front.
    m_live->raise();
}

void WholeRunWindows::Destroy()
{
    // Windows are freed in the reverse of their creation order; the destructor reaches the same
    // point through Destroy.
    m_live.reset();
    m_scoring.reset();
    m_odds.reset();
    m_games.reset();
    m_wait.reset();
}

} // namespace shell
