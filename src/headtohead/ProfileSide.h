#pragma once

#include "core/PlayerComputations.h"

#include <QDate>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace db {
class DataSet;
}
namespace services {
class Services;
struct ShownPlayerCard;
} // namespace services

namespace headtohead {

// One player's profile on his half of the profiles tab: birth date with weekday, age and
// days to the birthday, country and rank, the year he turned professional, his town, and
// his zodiac sign. Player 1's zodiac panel stands at the right of his half and player 2's at
// the left, so that both face the middle.
class ProfileSide
{
  public:
    // `half` is the 373 x 452 area of the side (1 or 2); the controls are its children.
    ProfileSide(int side, QWidget* half, const services::Services& main);

    // Reads the player's row by `name` on `rows` and shows it with what the main window's
    // card shows of him, his birthday facts counted on `today`. A birth date that is no date
    // shows "N/A". No row is no error: id 0, no category, no professional year or town.
    core::PlayerProfile Fill(db::DataSet& rows, const QString& name,
                             const services::ShownPlayerCard& card, const QDate& today);
    // The caption above the zodiac panel, set each time the window shows.
    void SetCaptions();

    QLabel* BirthdateLabel;
    QLabel* Birthdate;
    QLabel* DowLabel;
    QLabel* AgeLabel;
    QLabel* Age;
    QLabel* DayLabel;
    QLabel* Day;
    QLabel* ProLabel;
    QLabel* Pro;
    QLabel* TownLabel;
    QLabel* Town;
    QLabel* CountryLabel;
    QLabel* Country;
    QLabel* RankLabel;
    QLabel* Rank;
    QLabel* ZodiakLabel;
    QFrame* ZodiakPanel;
    QLabel* ZodiakQuestion; // the "?" that a known sign's picture covers
    QLabel* ZodiakImage;
    QLabel* NameZodiak;
    QLabel* DateZodiak;

  private:
    void ShowBirthday(const QString& birthDate, const QDate& today);

    const services::Services& m_main;
};

} // namespace headtohead
