#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QToolButton;

namespace services {
class Services;
}

// The catalogue of web links: the built-in categories of the main database for the
// interface language, then the user's own from "mylinks.mdb". Links open in the browser or
// go out by mail; only the user's own can be added, edited and deleted, in the edit area
// that Add and Edit uncover below the buttons. Database failures leave the constructor; the
// handlers show them and the window stays as it was.
class TLinksForm : public QDialog
{
    Q_OBJECT
  public:
    explicit TLinksForm(services::Services& owner);
    ~TLinksForm() override;

    // Client sizes at 96 dpi; the edit area lies below the normal height.
    static constexpr int kClientWidth = 610;
    static constexpr int kNormalHeight = 406;
    static constexpr int kEditingHeight = 493;
    // The picture index of a category item (Qt::UserRole).
    enum CategoryImage { BuiltInImage = 0, UserImage = 1 };

    // --- controls ---
    QListWidget* ListView1;  // categories
    QTableWidget* ListView2; // links of the chosen category
    QLabel* Image1;
    QFrame* Panel1;
    QLineEdit* Edit1; // the chosen link's address, read-only
    QToolButton* GoSpeedButton;
    QToolButton* AddSpeedButton;
    QToolButton* EditSpeedButton;
    QToolButton* DeleteSpeedButton;
    QToolButton* MailSpeedButton;
    QToolButton* CloseSpeedButton;
    // The edit area.
    QFrame* Bevel1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QComboBox* ComboBox1; // category
    QLineEdit* Edit3;     // name
    QLineEdit* Edit2;     // address
    QToolButton* SaveSpeedButton;
    QToolButton* CancelSpeedButton;

    // --- data ---
    db::Connection ADOConnection1; // main database
    db::Connection ADOConnection2; // "mylinks.mdb"
    db::DataSet ADODataSet1;       // built-in categories
    db::DataSet ADODataSet2;       // links of the chosen category
    db::DataSet ADODataSet3;       // the user's categories
    // Beside each link shown: its address and the row it came from.
    QStringList LinkUrls;
    QList<qint64> LinkRowIds;
    // On while the edit area changes the chosen link, off while it adds one.
    bool EditingLink = false;

    // Fills both lists and chooses the user's category `category` ("0" for none).
    void LoadCategories(const QString& category);

    // --- handlers ---
    void FormPaint();
    bool FormKeyDown(QKeyEvent* event); // true when the key was used up here
    void ListView1Click();
    void ListView2Click();
    void GoSpeedButtonClick();
    void MailSpeedButtonClick();
    void AddSpeedButtonClick();
    void EditSpeedButtonClick();
    void DeleteSpeedButtonClick();
    void SaveSpeedButtonClick();
    void CancelSpeedButtonClick();
    void CloseSpeedButtonClick();

    bool Editing() const;
    bool UserCategoryChosen() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    // The window's parts, from top to bottom.
    void CreateLists();
    void CreateAddressRow();
    void CreateButtons();
    void CreateEditArea();
    void ConnectHandlers();
    void SetHeight(bool editing);
    void OpenEditArea(bool editingLink);
    void CloseEditArea();
    // The navigation buttons and both lists, while the edit area is closed.
    void SetBrowsing(bool on);

    services::Services& m_main;
    int m_languageFilter = 0;
};
