#pragma once

#include "core/PlayerComputations.h"

#include <QSize>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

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

// One player's record in the head-to-head window, from one walk over his matches: his ten
// newest matches and his streaks in his half of the profiles tab, his titles and his World
// Championship record in his half of the titles tab. Side 1 is the pair's first player; the
// streak box stands at the outer edge of either half. The controls belong to the halves.
class PlayerRecordSide
{
  public:
    // What the controls take of the titles half (the championship grid with its scroll bar).
    static constexpr QSize kTitlesHalfSize{384, 452};

    PlayerRecordSide(int side, QWidget* profileHalf, QWidget* titlesHalf,
                     const services::Services& main);

    // Reads the player's matches on the window's own connection and fills the ten-match
    // grid, the streak box, the titles and the championship record. `referenceName` is the
    // pair's name of the player, compared exactly with the names of the matches. Throws
    // db::Error.
    void Fill(db::Connection& connection, int playerId, const QString& referenceName);
    // The captions that follow the language when the window is shown.
    void SetCaptions();

    // --- profiles tab ---
    QLabel* Label;             // above the match list
    widgets::StringGrid* Grid; // ten newest matches, core::PlayerListRow rows
    QLabel* SeriesLabel;
    QFrame* SeriesPanel;
    QLabel* WinLabel;
    QLabel* WinPanel; // longest winning run
    QLabel* LoseLabel;
    QLabel* LosePanel; // longest losing run
    QLabel* CurrentLabel;
    QLabel* CurrentPanel; // "3 win", "1 lose"; empty without a counted match

    // --- titles tab ---
    QLabel* TitlesLabel;
    QLabel* TotalLabel;
    QLabel* TotalValue;
    widgets::StringGrid* TitlesGrid;
    QLabel* GrandLabel;
    widgets::StringGrid* GrandGrid;

    // The walk's results, for the tabs that count again.
    const core::PlayerMatchList& Matches() const { return m_matches; }
    const core::PlayerRecord& Record() const { return m_record; }

  private:
    void CreateProfileControls(QWidget* half);
    void CreateTitlesControls(QWidget* half);
    void ShowMatches();
    void ShowStreaks();
    void ShowTitles();
    void ShowChampionships();

    int m_side;
    const services::Services& m_main;
    core::PlayerMatchList m_matches;
    core::PlayerRecord m_record;
};

} // namespace headtohead
