#pragma once

#include "core/MainSettings.h"
#include "core/Options.h"
#include "platform/db/Connection.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace services {
class Services;
}

// The options dialog: every setting, colour and user category name on ten pages chosen in a
// tree. It starts from the main window's copies; OK stores the category names and the
// settings and copies them back into the main window, Cancel changes nothing. The database
// page's two commands act at once.
class TOptionsForm : public QDialog
{
    Q_OBJECT
  public:
    explicit TOptionsForm(services::Services& owner);
    ~TOptionsForm() override;

    // --- frame ---
    QFrame* Bevel1;
    QTreeWidget* TreeView1;
    QLabel* Label2; // seen only while no page is shown
    QPushButton* DefaultButton;
    QPushButton* Button1; // OK
    QPushButton* Button2; // Cancel
    // The page of each tree node; the colours' parent node has none.
    std::array<QFrame*, core::Options::PageCount> Pages{};

    // --- general ---
    QLabel* Label1;
    QComboBox* LangComboBox;
    QCheckBox* ShowHints;
    QCheckBox* CheckBox1; // MinTray
    QCheckBox* CheckBox2; // ExitTray
    QCheckBox* CheckBox3; // NotesWrap
    QCheckBox* CheckBox4; // ContrCursor
    QCheckBox* KbrdCheckBox;
    QCheckBox* DocsCheckBox;

    // --- connection ---
    QRadioButton* RadioButton3; // main update server
    QRadioButton* RadioButton4; // alternative update server
    QCheckBox* ProxyCheckBox;
    QLabel* ProxyAddressLabel;
    QLineEdit* ProxyAddressEdit;
    QLabel* ProxyPortLabel;
    QLineEdit* ProxyPortEdit;
    QLabel* ProxyUserIDLabel;
    QLineEdit* ProxyUserIDEdit;
    QLabel* ProxyPasswordLabel;
    QLineEdit* ProxyPasswordEdit;

    // --- colours: one panel per colour setting, named as core::Options::ColourPanels ---
    std::vector<QLabel*> ColourPanels;

    // --- biorhythm ---
    QLabel* AlgLabel;
    QRadioButton* RadioButton1; // classic periods
    QRadioButton* RadioButton2; // precise periods
    QLabel* CycleLabel;
    QLabel* PLabel;
    QLabel* ELabel;
    QLabel* ILabel;
    QLabel* PDLabel;
    QLabel* EDLabel;
    QLabel* IDLabel;

    // --- categories ---
    std::array<QLineEdit*, 10> CategoryEdits{};
    std::array<QLabel*, 10> CategoryLabels{};

    // --- database ---
    QPushButton* SyncButton;
    QPushButton* CompressButton;
    QLabel* Label4; // "Please, wait..." while a command runs

    // The category copy's connections: the main database and the user's.
    db::Connection ADOConnection1;
    db::Connection ADOConnection2;

    // --- handlers ---
    void FormShow();
    void TreeView1Change(int node); // node: absolute index in the tree
    void HardPanelClick(QLabel* panel);
    void DefaultButtonClick();
    void RadioButton1Click();
    void CheckBox1Click();
    void Button1Click();                      // OK
    void Button2Click();                      // Cancel
    bool FormKeyDown(const QKeyEvent& event); // true when the key was handled here
    void CompressButtonClick();
    void SyncButtonClick();

    // The colour a panel shows, as stored (0x00BBGGRR).
    int PanelColour(const QString& setting) const;
    QLabel* ColourPanel(const QString& name) const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateFrame();
    void CreateGeneralPage();
    void CreateConnectionPage();
    void CreateColourPages();
    void CreateBiorhythmPage();
    void CreateCategoryPage();
    void CreateDatabasePage();
    void TakeMainWindowValues();
    void ShowPanelColour(QLabel* panel);
    // Places the frame, the pages and the buttons for the pages' room.
    void Arrange();
    // Runs a database command with "Please, wait..." shown; a failure is shown to the user.
    template <typename Command> void RunServiceCommand(Command&& command);

    services::Services& m_main;
    // What each category box showed at opening: a box cuts a longer stored name.
    std::array<QString, 10> m_shownCategoryNames;
    core::MainSettings m_values; // the dialog's colours until OK
};
