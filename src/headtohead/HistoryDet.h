#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "widgets/DialogKeys.h"

#include <QDate>

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QTabWidget;

namespace services {
class Services;
}

namespace headtohead {
class CategoriesTab;
class MeetingsTab;
class PairNotesTab;
class PlayerRecordSide;
class ProfileSide;
class StatsComparisonTab;
class TourHistoryTab;
} // namespace headtohead

// The two players of the main window's head-to-head view side by side: profiles, photos,
// each player's record, their meetings, and the pages that compare them further. Modal, made
// completely by its constructor from the main window's pair, the pair's cards and the shown
// meetings; it reads the main window and changes nothing there. The constructor throws when
// the database fails (the window then does not open).
class THistoryDetForm : public widgets::KeyedDialog
{
    Q_OBJECT
  public:
    explicit THistoryDetForm(services::Services& owner);
    ~THistoryDetForm() override;

    // --- header ---
    QLabel* Panel1; // player 1's name
    QLabel* Flag1Image;
    QFrame* Bevel1;
    QLabel* Panel2;
    QLabel* Flag2Image;
    QTabWidget* PageControl1;

    // --- pages, in the order of the tabs ---
    QWidget* TabSheet1; // profiles, match lists, streaks
    QWidget* TabSheet2; // meetings and photos
    QWidget* TabSheet5; // titles and World Championships
    headtohead::TourHistoryTab* TabSheet3;
    headtohead::CategoriesTab* TabSheet4;
    headtohead::PairNotesTab* TabSheet6;
    headtohead::StatsComparisonTab* TabSheet7;

    // --- the halves of the sides: profiles and titles ---
    QWidget* Parent1Panel1;
    QWidget* Parent2Panel1;
    QFrame* Bevel2;
    QWidget* Parent1Panel5;
    QWidget* Parent2Panel5;
    std::array<std::unique_ptr<headtohead::ProfileSide>, 2> Profiles;
    std::array<std::unique_ptr<headtohead::PlayerRecordSide>, 2> Records;

    // --- the meetings page ---
    QWidget* ParentPanel2;
    headtohead::MeetingsTab* Meetings; // owned by ParentPanel2
    QLabel* Photo1Image;
    QLabel* Photo2Image;
    QFrame* Photo1Panel; // shown when there is no photo
    QFrame* Photo2Panel;
    QLabel* EP1Label;
    QLabel* EP2Label;

    // --- data ---
    db::Connection ADOConnection1;
    db::DataSet ADODataSet1;
    int Player1Id = 0; // 0 when no player has that name
    int Player2Id = 0;
    QDate BioDay1;
    QDate BioDay2;
    int TourId = 0;
    int PrevTourId = 0;

    // --- handlers ---
    void FormShow() override;

  private:
    void CreateHeader();
    void CreateProfilesPage();
    void CreateMeetingsPage();
    void CreateTitlesPage();
    QWidget* CreateHalf(QWidget* page, const char* name, int left, int height);
    void SetTabCaptions();
    void ShowProfile(int side);
    void ShowRecord(int side);
    void ShowMeetings();
    void ShowPhotos();
    void ShowPhoto(int playerId, const QString& name, QLabel* image, QFrame* noPhoto);

    services::Services& m_main;
};
