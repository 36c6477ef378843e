#pragma once

#include "core/PlayerMatches.h"
#include "core/TourHistory.h"

#include <QWidget>

class QFrame;
class QLabel;

namespace db {
class Connection;
}
namespace services {
class Services;
}
namespace widgets {
class StringGrid;
}

namespace headtohead {

// The pair at the editions of the today tournament and in its country; shown as a tab only
// when the today window chose the pair. The left half is the pair's first player's.
class TourHistoryTab : public QWidget
{
  public:
    explicit TourHistoryTab(const services::Services& main);
    // The tournament of the today window with its editions and its country, at the end of
    // the window's making, also while the tab is hidden. Gives the tournament when exactly
    // one bears the today name (its id and previous edition for the statistics), else
    // zeros. Throws db::Error.
    core::TourHistory::FoundTour Fill(db::Connection& connection, int player1Id, int player2Id);

    QWidget* Parent1Panel3;
    QWidget* Parent2Panel3;
    QLabel* Tour1Label;
    QLabel* Tour2Label;
    widgets::StringGrid* Tour1Grid; // the player's matches at the editions
    widgets::StringGrid* Tour2Grid;
    QLabel* Strana1Label;
    QLabel* Strana2Label;
    widgets::StringGrid* Country1Grid; // the player's matches in the tournament's country
    widgets::StringGrid* Country2Grid;
    QFrame* Bevel;
    QLabel* TourPanel; // tournament, country, round

  private:
    void CreateHalf(int side);
    void SetCaptions();
    // Puts a player's matches, newest first, into the grid: `rows` rows, empty ones below.
    static void ShowMatches(widgets::StringGrid* grid, const core::PlayerMatchList& matches,
                            int rows);

    const services::Services& m_main;
};

} // namespace headtohead
