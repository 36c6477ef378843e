#pragma once

#include "widgets/DialogKeys.h"

#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace core {
struct MatchFilter;
}
namespace services {
class Services;
}

// The filter window: changes the active filter of the player view without going back to the
// player picker. It lives for the whole run and follows every view the main window shows
// (ReadFilter); the Filters context button shows it, not modally. Apply shows the player view
// again without a history entry; the tournament country and the opponent group are written
// into the filter at once.
class TGamesForm : public widgets::KeyedDialog
{
    Q_OBJECT
  public:
    explicit TGamesForm(services::Services& owner);

    // While set, Apply does nothing: the main window is changing the view and has yet to
    // re-read the filter into this window. ReadFilter clears it.
    bool Refreshing = false;

    // Sets Refreshing of the filter window (when there is one) for the life of the scope, so
    // that a view which fails before it re-read the filter does not leave Apply dead.
    class RefreshScope
    {
      public:
        explicit RefreshScope(TGamesForm* form);
        ~RefreshScope();
        RefreshScope(const RefreshScope&) = delete;
        RefreshScope& operator=(const RefreshScope&) = delete;

      private:
        TGamesForm* m_form;
    };

    // --- controls ---
    QFrame* Panel1; // every filter control; shown only in the player view
    QFrame* Panel3;
    QMenu* PopupMenu3;
    QAction* Inv1;
    QCheckBox* CheckBoxWC;
    QCheckBox* CheckBoxRT;
    QCheckBox* CheckBoxIT;
    QCheckBox* CheckBoxPL;
    QCheckBox* CheckBoxQ;
    QFrame* Panel6;
    QMenu* PopupMenu4;
    QAction* Inv2;
    std::array<QCheckBox*, 7> SeasonCheckBoxes{}; // CheckBox01 .. CheckBox07
    QLabel* BeginLabel;
    QLineEdit* MaskEdit1;
    QLabel* EndLabel;
    QLineEdit* MaskEdit2;
    QFrame* Panel8;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QLabel* Label1;
    QLabel* Flag1Image; // the tournament country; PopupMenu1 on a right click
    QMenu* PopupMenu1;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QLabel* Label2;
    QLabel* Flag2Image; // the opponent group; PopupMenu2 on a right click
    QMenu* PopupMenu2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QPushButton* Button1;

    bool DateMode() const { return m_dateMode; }

    // --- handlers ---
    void FormShow() override;
    // Shows the main window's active filter.
    void ReadFilter();
    void Button1Click(); // Apply
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void Inv1Click();
    void Inv2Click();
    void OpponentMenuClick(int tag);
    void TourCountryMenuClick(int tag);

  private:
    void CreateControls();
    // Each filter group made in its place; returns the width its captions need.
    int CreateKindGroup();
    int CreateSeasonGroup();
    int CreateResultGroup();
    // The tournament country and opponent group rows; returns how far they moved down.
    int CreateCodeRows();
    void CreateMenus();
    void ConnectHandlers();
    void SetCode(QString core::MatchFilter::*code, const QString& value);
    void StepOpponent(int step);
    void StepTourCountry(int step);
    void ShowCodes();

    services::Services& m_main;
    bool m_dateMode = false;
    bool m_showHint = true;
};
