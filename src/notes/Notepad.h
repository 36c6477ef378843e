#pragma once

#include "core/Notes.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

namespace services {
class Services;
}

// The editor of the user's own notes, as rich text: the note of a player or a tournament
// (with id1 0: the row of the main window's NoteKey in "mynotes.mdb") or of one match (the
// row of its four ids in "mymatches.mdb"). Opening it creates a missing row, so the row exists
// even when nothing is saved; closing it with unsaved changes asks whether to save them. The
// opener shows it modally and reads the note once it is closed. Failures of the notes file
// leave the constructor and the save; the window itself shows none.
class TNotepadForm : public QDialog
{
    Q_OBJECT
  public:
    TNotepadForm(services::Services& owner, const QString& title, int id1, int id2, int idT,
                 int idR);

    // The size when NoteX/NoteY cannot be read; also the least the window can be made.
    static constexpr int kFallbackWidth = 493;
    static constexpr int kFallbackHeight = 356;
    static constexpr int kMaxFontSize = 64;

    // On while the tool bar is being brought into line with the selection: its handlers then
    // leave the text alone.
    bool ToolbarSync = false;

    // --- controls ---
    QFrame* Panel1;
    QToolButton* SaveButton;
    QToolButton* UndoButton;
    QToolButton* CutButton;
    QToolButton* CopyButton;
    QToolButton* PasteButton;
    QComboBox* FontName;
    QLineEdit* FontSize;
    QWidget* UpDown1; // steps FontSize by one
    QComboBox* FontColor;
    QToolButton* BoldButton;
    QToolButton* ItalicButton;
    QToolButton* UnderButton;
    QTextEdit* DBRichEdit1;

    // --- data ---
    db::Connection ADOConnection1;
    db::DataSet ADODataSet1;

    // --- handlers ---
    void FormShow();
    void FormActivate();
    void FormResize();
    bool FormKeyDown(QKeyEvent* event); // true when the key was handled here
    // Asks about unsaved changes; false keeps the window open. A failed save throws.
    bool FormCloseQuery();
    void FormClose();
    void SaveButtonClick();
    void UndoButtonClick();
    void CutButtonClick();
    void CopyButtonClick();
    void PasteButtonClick();
    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderButtonClick();
    void FontNameChange();
    void FontSizeChange();
    void FontColorChange();
    void DBRichEdit1SelectionChange();

    const core::NoteRow& Row() const { return m_row; }

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CreateControls();
    void ConnectHandlers();
    void OpenNote();
    void StepFontSize(int step);
    void ApplyToSelection(const QTextCharFormat& format);

    services::Services& m_main;
    QString m_title;
    core::NoteRow m_row;
    bool m_shown = false;
};
