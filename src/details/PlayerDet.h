#pragma once

#include "core/PlayerComputations.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "widgets/DialogKeys.h"

#include <array>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPainter;
class QPushButton;
class QTabWidget;

namespace details {
class BiorhythmTab;
class SeasonStatsTab;
} // namespace details
namespace notes {
class NotesTab;
}
namespace services {
class Services;
}
namespace widgets {
class StringGrid;
}

// Everything known about the player of the main window's player view: his card, profile,
// photo, birthday, categories, streaks, titles, World Championship record, season statistics,
// notes and biorhythm. Modal; it reads the player from the main window's player card and
// never changes the main window's view. Built completely by the constructor, which throws
// when a database fails (the window then does not open).
class TPlayerDetForm : public widgets::KeyedDialog
{
    Q_OBJECT
  public:
    explicit TPlayerDetForm(services::Services& owner);
    ~TPlayerDetForm() override;

    // --- header ---
    QFrame* NamePanel;
    QLabel* FlagImage;
    QLabel* NameLabel;
    QLabel* RankLabel;
    QLabel* RankValueLabel;
    QTabWidget* PageControl1;
    QWidget* TabSheet1; // profile
    QWidget* TabSheet3; // titles and World Championships
    QWidget* TabSheet4; // season statistics
    QWidget* TabSheet2; // notes
    QWidget* TabSheet7; // biorhythm

    // --- profile ---
    QLabel* Label1; // birth-date caption, date, weekday
    QLabel* Label2;
    QLabel* Label5;
    QLabel* Label3; // age
    QLabel* Label4;
    QLabel* Label8; // days to birthday
    QLabel* Label9;
    QLabel* ProLabel;
    QLabel* ProValueLabel;
    QLabel* LivesLabel;
    QLabel* LivesValueLabel;
    QLabel* Image1; // photo
    QFrame* Panel1; // no photo
    QLabel* EPLabel;
    QLabel* ZodiakLabel;
    QFrame* Panel11;
    QLabel* Label31; // "?"
    QLabel* Image2;  // sign picture
    QLabel* Label29; // sign name
    QLabel* Label30; // its dates
    QLabel* SerLabel;
    QFrame* Panel5;
    QLabel* WinSerLabel;
    QLabel* Win1Panel;
    QLabel* LosSerLabel;
    QLabel* Lose1Panel;
    QLabel* CurSerLabel;
    QLabel* Current1Panel;
    QGroupBox* GroupBox1;
    QLabel* CatLabel;
    std::array<QCheckBox*, core::kUserCategoryCount> CatBoxes{};
    QFrame* Panel6;
    QPushButton* SaveButton;

    // --- the pages after the profile, once they were shown ---
    QLabel* TitLabel = nullptr;
    widgets::StringGrid* Grid = nullptr;
    QLabel* WCLabel = nullptr;
    widgets::StringGrid* WCGrid = nullptr;
    details::SeasonStatsTab* SeasonStats = nullptr;
    notes::NotesTab* Notes = nullptr;
    details::BiorhythmTab* Biorhythm = nullptr;

    // --- data ---
    // The main window's connection: the player view just read the same player's matches.
    db::Connection& ADOConnection1;
    db::DataSet ADODataSet1;
    int PlayerId = 0;
    core::PlayerProfile Profile;
    // The player's matches, newest first: the season statistics count them again.
    core::PlayerMatchList Matches;
    core::PlayerRecord Record;

    // --- handlers ---
    void GridDrawCell(QPainter& painter, int col, int row, const QRect& rect, bool selected);
    void WCGridDrawCell(QPainter& painter, int col, int row, const QRect& rect, bool selected);
    // Writes the ten boxes for the player into both databases; a failure is shown.
    void SaveButtonClick();

  private:
    void CreateHeader();
    void CreateProfileTab();
    void CreateZodiacAndStreaks(QWidget* tab);
    void CreateCategories(QWidget* tab);
    void CreateTitlesTab();
    void ApplyTexts();

    void ShowHeader();
    void ShowPhoto();
    void ShowProfileTexts();
    void ShowBirthday();
    void LoadCategories();
    void ShowRecord();
    void SizeGrids();
    void ShowNotes();
    // Builds the titles, biorhythm or season statistics when its page is first shown.
    void ShowPage(QWidget* page);
    void ShowTitles();

    services::Services& m_main;
    QString m_birthDate;
    QString m_recordName; // name_p as the match rows spell it
};
