#pragma once

#include "widgets/BiorhythmPanel.h"

#include <QWidget>

class QLabel;

namespace services {
class Services;
}

namespace details {

// The shared panel on `owner`'s language and AlgBio setting.
class BiorhythmPanel : public widgets::BiorhythmPanel
{
  public:
    BiorhythmPanel(const services::Services& owner, const QString& birthDate,
                   QWidget* parent = nullptr);
};

// The biorhythm tab of the player-detail window: the caption, the player's BiorhythmPanel
// and the picture of the current calendar year, each day coloured by its three values.
//
//     new details::BiorhythmTab(owner, birthDate, TabSheet7);
//
// `birthDate` is the player card's text, "dd.mm.yyyy" or "N/A"; the caption (entry 348), the
// month names (entries 455 to 466) and DpiStep come from `owner`'s state as well.
class BiorhythmTab : public QWidget
{
    Q_OBJECT
  public:
    BiorhythmTab(const services::Services& owner, const QString& birthDate,
                 QWidget* parent = nullptr);

    QLabel* BioLabel;
    BiorhythmPanel* Panel;
    QLabel* BioImage;

  private:
    void BiorhythmCalendar();

    const services::Services& m_owner;
};

} // namespace details
