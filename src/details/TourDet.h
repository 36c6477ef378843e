#pragma once

#include "core/TourDetails.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <vector>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace shell {
class NotesTab;
class Services;
} // namespace shell
namespace widgets {
class LetterKeyboard;
class StringGrid;
class TBoard;
} // namespace widgets

// One tournament: its facts and photo, the finals of all its editions, the notes of each
// edition, and how a chosen player did at all of them. Modal. The facts and the finals stay
// those of the tournament it was opened on; Prev and Next step the notes through the editions.
// It changes the main window's FocusedPlayer (a chosen player) and NoteKey (while the notes
// editor is open) and puts both back. A database failure of the constructor leaves it, and
// the window does not open.
class TTourDetForm : public QDialog
{
    Q_OBJECT
  public:
    TTourDetForm(int tourId, shell::Services& owner);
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
    shell::NotesTab* Notes;
    QLabel* Label11;         // the notes tab's label
    QTextEdit* DBRichEdit1;  // the notes tab's text
    QPushButton* EditButton; // the notes tab's Edit
    QToolButton* PrevButton;
    QToolButton* NextButton;
    QFrame* Panel1;
    QLabel* TourLabel;

    // --- player record ---
    QWidget* TabSheet4;
    QLabel* Label01;
    QLabel* Label02;
    QListWidget* ListBox1;
    QLineEdit* Edit;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QLabel* Image1;
    widgets::StringGrid* StringGrid1;
    widgets::LetterKeyboard* LetterButtons = nullptr;
    widgets::TBoard* AllBoard;
    widgets::TBoard* FinalsBoard;
    widgets::TBoard* DecidersBoard;

    // --- data ---
    db::Connection ADOConnection1;
    db::DataSet ADODataSet1;
    db::DataSet ADODataSet2;

    // --- handlers (database failures throw) ---
    void FormShow();
    void FormClose();
    bool FormKeyDown(QKeyEvent* event); // true when the key was handled here
    void PageControl1Change();
    void SinglesWinnerGridDrawCell(QPainter& painter, int col, int row, const QRect& rect,
                                   bool selected);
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
    void StringGrid1DrawCell(QPainter& painter, int col, int row, const QRect& rect, bool selected);

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateHeader();
    void CreateFactsTab();
    void CreateNotesTab();
    void CreateRecordTab();
    void CreateRecordControls();
    void ConnectHandlers();
    void ShowFacts();
    void ShowPhoto();
    void ShowFinals();
    void FitFinalsColumns();
    void ShowEditionNote();
    void ShowPlayerPhoto(int playerId, const QString& name);
    void SetRecordTexts();

    shell::Services& m_main;
    bool m_showHint = true;
    int m_dpiStep = 0;
    // Whether the frames of each record row differ, read while the grid fills (row 1 first).
    std::vector<bool> m_decided;
};

extern TTourDetForm* TourDetForm;
