#pragma once

#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "widgets/DialogKeys.h"

#include <array>

namespace core {
struct MatchFilter;
}

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace services {
class Services;
}
namespace widgets {
class LetterKeyboard;
}

// The player picker: finds a player by part of the name within a group, shows his card
// and edits the filter of his match list. OK leaves the name in the main window's
// PickedPlayerName (empty: cancelled) and the filter in its PendingFilter.
class TPlayerForm : public widgets::KeyedDialog
{
    Q_OBJECT
  public:
    explicit TPlayerForm(services::Services& owner);
    ~TPlayerForm() override;

    QString InitialPreset;
    bool DateMode() const { return m_dateMode; }

    // --- controls ---
    QLabel* Image1;
    QLabel* Label1;
    QListView* ListBox1;
    QPushButton* Button1;
    QGroupBox* PlayerGroupBox;
    QLabel* Flag1Image;
    QLabel* Nat1Label;
    QLabel* BirthLabel;
    QLabel* Date1Label;
    QLabel* RankLabel;
    QLabel* Rank1ValueLabel;
    QLabel* PrizeLabel;
    QLabel* PoundLabel;
    QLabel* PrizeValueLabel;
    QLineEdit* Edit1;
    QFrame* MainPanel;
    QLabel* Label2;
    QComboBox* PlayerComboBox;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QFrame* Panel6;
    QMenu* PopupMenu4;
    QAction* Inv2;
    std::array<QCheckBox*, 7> SeasonCheckBoxes{}; // CheckBox01 .. CheckBox07
    QPushButton* Button2;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QLabel* BeginLabel;
    QLabel* EndLabel;
    QFrame* Panel3;
    QMenu* PopupMenu5;
    QAction* Inv3;
    QCheckBox* CheckBoxWC;
    QCheckBox* CheckBoxRT;
    QCheckBox* CheckBoxIT;
    QCheckBox* CheckBoxPL;
    QCheckBox* CheckBoxQ;
    QFrame* Panel8;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QFrame* Panel15;
    QComboBox* ComboBox3;
    QFrame* Panel9;
    QComboBox* ComboBox2;
    QFrame* Panel12;
    QComboBox* PresetComboBox;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QFrame* Panel13;
    QFrame* Panel2;
    QFrame* Panel10;
    QFrame* Panel11;
    QFrame* Panel7;
    QFrame* Panel14;
    QLabel* Image4;
    QLabel* Image3;
    QLabel* Image2;
    QLabel* Image7;
    QLabel* Image6;
    QLabel* Image8;
    QMenu* PopupMenu3;
    QAction* Inv1;
    QTimer* Timer1;
    widgets::LetterKeyboard* LetterButtons = nullptr;

    // --- data ---
    db::Connection ADOConnection1;
    db::DataSet ADODataSet1;
    db::Connection ADOConnection2;
    db::DataSet ADODataSet2;
    db::Command ADOCommand1;

    // --- handlers (database failures of the search and the card throw) ---
    void FormCreate();
    void FormShow() override;
    void FormClose();
    void FormResize() override;
    void Timer1Timer();
    void RefreshPlayerList();
    void ListBox1Click();
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void ComboBox1Change();
    void PlayerComboBoxChange();
    void Inv2Click();
    void Inv3Click();
    void LetterButtonClick(int tag);
    // The preset row: fills it and applies the named preset ("0" is "Default"); applies
    // the chosen one; saves the controls under a new name; deletes the chosen one.
    void LoadPresets(const QString& name);
    void PresetComboBoxChange();
    void SpeedButton4Click();
    void SpeedButton5Click();

    void done(int result) override;

  private:
    services::Services& m_main;

    void CreateControls();
    void CreateFilterControls();
    // The filter's rows and groups, each made in its place on the main panel.
    void CreateSearchRow();
    void CreateSeasonGroup();
    void CreateKindGroup();
    void CreateResultGroup();
    void CreateOpponentCountryRow();
    void CreatePresetRow();
    void ConnectHandlers();
    void SetSearchText(const QString& text);
    void ShowError(int entry); // an error box with a language entry
    // The filter the controls hold: the seasons in both modes, the dates in date mode.
    core::MatchFilter ControlsFilter() const;
    void SetFilterControls(const core::MatchFilter& filter);

    bool m_dateMode = false;
    bool m_showHint = true;
    int m_dpiStep = 0;
};
