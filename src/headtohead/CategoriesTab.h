#pragma once

#include "core/PlayerComputations.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;

namespace db {
class Connection;
}
namespace services {
class Services;
}
namespace widgets {
class BiorhythmPanel;
class StringGrid;
} // namespace widgets

namespace headtohead {

// Each player's results against the other player's user categories, and both biorhythms.
// Player 1's half is on the left, player 2's on the right; each list offers the categories of
// the other player, and choosing one lists the side's matches against that category's players.
//
//     tab->Cat1Items = ...; tab->Cat2Items = ...;        // from the players' rows
//     tab->DrawBiorhythms(birth1, birth2);
//     tab->Fill(connection, player1Id, player2Id);
class CategoriesTab : public QWidget
{
  public:
    explicit CategoriesTab(const services::Services& main);
    // Makes both players' biorhythm panels from their card's birth dates ("dd.mm.yyyy" or
    // "N/A"), each on today. Called once.
    void DrawBiorhythms(const QString& birth1, const QString& birth2);
    // Puts the categories into the lists, none chosen, and sets the captions and column
    // widths. The choices read the matches on `connection`, which must outlive the tab.
    void Fill(db::Connection& connection, int player1Id, int player2Id);
    // A choice in side 1's or side 2's list: the side's matches against the chosen category,
    // newest first. Nothing without a chosen item. Throws db::Error.
    void Cat1ComboBoxChange(int side);

    // The categories each side offers: the other player's, in category order.
    std::vector<core::UserCategory> Cat1Items; // player 2's, offered on player 1's side
    std::vector<core::UserCategory> Cat2Items; // player 1's, offered on player 2's side

    QLabel* Label7;
    QComboBox* Cat1ComboBox;
    widgets::StringGrid* CatGrid1;
    QLabel* Label8;
    QComboBox* Cat2ComboBox;
    widgets::StringGrid* CatGrid2;
    QLabel* Bio1Label;
    widgets::BiorhythmPanel* Bio1 = nullptr; // Chart, Panel9, SpeedButton1 to 4
    QLabel* Bio2Label;
    widgets::BiorhythmPanel* Bio2 = nullptr; // Chart1, Panel3, SpeedButton5 to 8

  private:
    void CreateSide(int side);
    widgets::BiorhythmPanel* MakeBiorhythm(int side, const QString& birthDate);

    const services::Services& m_main;
    db::Connection* m_connection = nullptr;
    int m_player1Id = 0;
    int m_player2Id = 0;
};

} // namespace headtohead
