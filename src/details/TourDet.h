#pragma once

#include "core/TourDetails.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "widgets/DialogKeys.h"

#include <QColor>

#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace notes {
class NotesTab;
}
namespace services {
class Services;
}
namespace widgets {
struct GridCellLook;
class LetterKeyboard;
class StringGrid;
class TBoard;
} // namespace widgets

// One tournament: its facts and photo, the finals of all its editions, the notes of each
// edition, and how a chosen player did at all of them. Modal. The facts and the finals stay
// those of the tournament it was opened on; Prev and Next step the notes through the editions.
// The notes and the record are built when their page first shows, so that the window opens
// with only what its first page needs.
// It changes the main window's FocusedPlayer (a chosen player) and NoteKey (while the notes
// editor is open) and puts both back. A database failure of the constructor leaves it, and
// the window does not open.
class TTourDetForm : public widgets::KeyedDialog
{
    Q_OBJECT
  public:
    TTourDetForm(int tourId, services::Services& owner);
    ~TTourDetForm() override;

    int TourId = 0;
    // The editions newest first; slot 0 is the tournament itself, or 0 when it has no row.
    core::TourDetails::EditionChain EditionIds;
    int EditionIndex = 0; // the slot whose notes show
    QString EditionIdList;
    QString SavedFocusedPlayer;

    // --- header ---
    QFrame* NamePanel;
    QLabel* FlagImage;
    QLabel* NameLabel;
    QTabWidget* PageControl1;

    // --- facts and finals ---
    QWidget* TabSheet1;
    QLabel* Image;
    QLabel* Label7; // category
    QLabel* Label6; // country
    QLabel* Label3; // start
    QLabel* Label5; // end
    QLabel* Label4; // prize
    QLabel* RankLabel;
    QLabel* CountryLabel;
    QLabel* DateLabel;
    QLabel* SurfLabel; // the end date
    QLabel* PoundLabel;
    QLabel* PrizeLabel;
    QLabel* Label1;
    widgets::StringGrid* SinglesWinnerGrid;

    // --- notes of the editions ---
    QWidget* TabSheet2;
    // Built when the page first shows, or a handler of the page first runs.
    notes::NotesTab* Notes = nullptr;
    QLabel* Label11 = nullptr;         // the notes tab's label
    QTextEdit* DBRichEdit1 = nullptr;  // the notes tab's text
    QPushButton* EditButton = nullptr; // the notes tab's Edit
    QToolButton* PrevButton = nullptr;
    QToolButton* NextButton = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* TourLabel = nullptr;

    // --- player record ---
    QWidget* TabSheet4;
    // Built when the page first shows, or a handler of the page first runs.
    QLabel* Label01 = nullptr;
    QLabel* Label02 = nullptr;
    QListView* ListBox1 = nullptr;
    QLineEdit* Edit = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QLabel* Image1 = nullptr;
    widgets::StringGrid* StringGrid1 = nullptr;
    widgets::LetterKeyboard* LetterButtons = nullptr;
    widgets::TBoard* AllBoard = nullptr;
    widgets::TBoard* FinalsBoard = nullptr;
    widgets::TBoard* DecidersBoard = nullptr;

    // --- data ---
    // The main window's connection: it has the schema read and the statements prepared.
    db::Connection& ADOConnection1;
    db::DataSet ADODataSet1;
    db::DataSet ADODataSet2;

    // --- handlers (database failures throw) ---
    void FormShow() override;
    void FormClose();
    void PageControl1Change();
    widgets::GridCellLook SinglesWinnerGridCellLook(int col, int row, bool selected) const;
    void PrevButtonClick();
    void NextButtonClick();
    void EditButtonClick();
    void ShowEditionLabel();

    void FillPlayerList();
    void LetterButtonClick(int tag);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void ListBox1DblClick();
    widgets::GridCellLook StringGrid1CellLook(int col, int row, bool selected) const;

    void done(int result) override;

  private:
    // The header row of both grids.
    static inline const QColor kHeaderFill{0, 206, 209};

    void CreateHeader();
    void CreateFactsTab();
    void CreateNotesTab();
    void CreateRecordTab();
    void CreateRecordControls();
    // The pages of the notes and the record, built once.
    void EnsureNotesPage();
    void EnsureRecordPage();
    void PageBuilt(QWidget* page);
    int RowHeight() const;
    widgets::GridCellLook CellLookOf(const QColor& fill, const QString& text, bool selected) const;
    void ShowFacts();
    void ShowPhoto();
    void ShowFinals();
    void FitFinalsColumns();
    void ShowEditionNote();
    void ShowPlayerPhoto(int playerId, const QString& name);
    void SetRecordTexts();

    services::Services& m_main;
    bool m_showHint = true;
    int m_dpiStep = 0;
    // Whether the frames of each record row differ, read while the grid fills (row 1 first).
    std::vector<bool> m_decided;
};
