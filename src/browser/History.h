#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "widgets/DialogKeys.h"

#include <QStringList>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QStringListModel;
class QPushButton;
class QTimer;
class QToolButton;

namespace services {
class Services;
}
namespace widgets {
class LetterKeyboard;
enum class SearchEdit;
} // namespace widgets

// The pair picker: two name searches side by side, one for each player of the pair, sharing
// one on-screen keyboard that types into the side with the focus. OK leaves the two names in
// the main window's PickedPair1 and PickedPair2 (empty: cancelled); the pair shown last is
// preselected.
class THistoryForm : public widgets::KeyedDialog
{
    Q_OBJECT
  public:
    explicit THistoryForm(services::Services& owner);
    ~THistoryForm() override;

    // --- controls ---
    QLabel* Label1;
    QListView* ListBox1;
    QLabel* Label2;
    QListView* ListBox2;
    QLabel* Image1;
    QLabel* Label3;
    QLabel* Label4;
    QComboBox* Player1ComboBox;
    QLabel* Label5;
    QComboBox* Player2ComboBox;
    QPushButton* Button1;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton6;
    QFrame* Bevel1;
    QFrame* KeyPanel;
    QLineEdit* Edit1;
    QTimer* Timer1;
    widgets::LetterKeyboard* LetterButtons = nullptr;

    // --- data ---
    db::Connection ADOConnection1;
    db::DataSet ADODataSet1; // the first search
    db::DataSet ADODataSet2; // the second search

    // --- handlers (database failures of the searches throw) ---
    void FormCreate();
    void FormShow() override;
    void FormClose();
    void FormResize() override;
    void Timer1Timer();
    void RefreshList1();
    void RefreshList2();
    void Button1Click();
    void ListBox1DblClick();
    void ListBox2DblClick();
    void Player1ComboBoxChange();
    void Player2ComboBoxChange();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void LetterButtonClick(int tag);

    void done(int result) override;

  private:
    // What the two sides have each of their own.
    struct Side
    {
        QListView* list;
        QStringListModel* entries;
        QComboBox* search;
        db::DataSet* names;
        const QString* pairPlayer; // the name preselected in the list
    };

    void CreateControls();
    void ConnectHandlers();
    std::array<Side, 2> Sides();
    void RefreshList(int side);
    // The names the side's search text finds, sorted.
    QStringList FindNames(int side);
    // Lists the names and selects the pair's player there, or else the first entry.
    void ShowNames(int side, const QStringList& names);
    void EditSearch(int side, widgets::SearchEdit edit);
    // The side whose list or search text has the focus; -1 for none.
    int FocusedSide() const;
    // The selected entry of a list; empty when none is selected.
    static QString Selected(const QListView* list);

    services::Services& m_main;
    QStringListModel* m_entries1 = nullptr;
    QStringListModel* m_entries2 = nullptr;
    bool m_showHint = true;
    int m_dpiStep = 0;
};
