#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTextEdit;

namespace services {
class Services;
}

namespace notes {

using services::Services;

// The notes tab of the detail windows: one note of the notes file, read-only, its web links
// opening in the browser, and an Edit button that opens the notes editor on the same note and
// shows what the editor saved as soon as it closes. A notes file that cannot be read leaves
// the tab empty, without a message.
class NotesTab : public QWidget
{
    Q_OBJECT
  public:
    explicit NotesTab(Services& owner, QWidget* parent = nullptr);

    // Shows the note of `key` (a player's id, or a tournament's id plus 200000) under the
    // label "Notes on <name>:"; the editor gets the name as its title.
    void SetNote(int key, const QString& name);
    int Key() const { return m_key; }
    // Reads the note again.
    void ReadNote();
    // Opens the editor on this tab's note (the main window's NoteKey points at it meanwhile),
    // then reads the note again.
    void EditButtonClick();

    QLabel* NotesLabel;
    QTextEdit* DBRichEdit1;
    QPushButton* EditButton;
    // The row of the Edit button, where a host window adds controls of its own.
    QHBoxLayout* ButtonRow;

    db::Connection ADOConnection3;
    db::DataSet ADODataSet3;

  private:
    Services& m_main;
    int m_key = 0;
    QString m_name;
};

} // namespace notes
