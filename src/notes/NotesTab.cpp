/*
 * Builds the read-only notes tab and keeps it in step with the notes editor. The constructor lays
 * out the label, the read-only note box and the Edit button row, and points ADODataSet3 at a
 * connection of its own to mynotes.mdb. SetNote stores the key and name and reads the note;
 * ReadNote queries the row of m_key and shows its Note field; EditButtonClick runs the editor
 * modally and then reads again. m_key and m_name are the state these share, and the editor opens
 * on whatever they hold at the time.
 */
#include "notes/NotesTab.h"

#include "core/ConnectionStrings.h"
#include "core/Notes.h"
#include "notes/Notepad.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Dialogs.h"
#include "widgets/NoteText.h"
#include "widgets/ShownText.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace notes {

NotesTab::NotesTab(Services& owner, QWidget* parent) : QWidget(parent), m_main(owner)
{
    setObjectName("NotesTab");
    NotesLabel = new QLabel(this);
    NotesLabel->setObjectName("NotesLabel");

    DBRichEdit1 = new widgets::NoteBox(this);
    DBRichEdit1->setObjectName("DBRichEdit1");
    DBRichEdit1->setReadOnly(true);
    // The wrap setting is read only here, when the tab is built.
    DBRichEdit1->setLineWrapMode(m_main.State().NotesWrap ? QTextEdit::WidgetWidth
                                                          : QTextEdit::NoWrap);
    // A clicked link is turned into an address by core::NoteLinkAddress before it is opened.
    widgets::MakeLinksClickable(
        DBRichEdit1, [this](const QString& link) { m_main.OpenUrl(core::NoteLinkAddress(link)); });

    EditButton = new QPushButton(m_main.Text(280), this);
    EditButton->setObjectName("EditButton");
    // The editor's failed save throws, and the click goes through dialogs::Guarded instead of
    // calling the handler directly.
    connect(EditButton, &QPushButton::clicked, this,
            [this] { dialogs::Guarded([this] { EditButtonClick(); }); });

    ButtonRow = new QHBoxLayout;
    // The stretch comes first, so the Edit button sits at the right, and controls a host window
    // adds later go after it.
    ButtonRow->addStretch();
    ButtonRow->addWidget(EditButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(NotesLabel);
    // Stretch factor 1 gives the note box all the spare height.
    layout->addWidget(DBRichEdit1, 1);
    layout->addLayout(ButtonRow);

    // Only the connection string is set here; nothing is opened until ReadNote queries, so a
    // missing file does not fail construction.
    ADOConnection3.SetConnectionString(core::PlainConnectionString(QStringLiteral("mynotes.mdb")));
    ADODataSet3.SetConnection(&ADOConnection3);
}

void NotesTab::SetNote(int key, const QString& name)
{
    m_key = key;
    m_name = name;
    widgets::SetShownText(NotesLabel,
                          m_main.Text(120) + QLatin1Char(' ') + name + QLatin1Char(':'));
    ReadNote();
}

void NotesTab::ReadNote()
{
    // Cleared first, so a failed read leaves the box empty instead of showing the previous key's
    // note.
    DBRichEdit1->clear();
    try {
        db::OpenQuery(ADODataSet3, core::NoteRow::ForKey(m_key).Select());
        widgets::ShowNote(DBRichEdit1, ADODataSet3.FieldByName("Note").AsString());
    } catch (const std::exception&) {
        // No notes file yet, or not one of ours: no note to show.
    }
}

// Each save of the editor is committed as it is made, so the note read here is the saved one.
void NotesTab::EditButtonClick()
{
    {
        // The editor is given all-zero ids, which in TNotepadForm means the row of the main
        // window's NoteKey, so the scope has to point NoteKey at m_key before the form is built.
        const Services::NoteKeyScope key(m_main, m_key);
        TNotepadForm form(m_main, m_name, 0, 0, 0, 0);
        dialogs::Exec(&form);
    }
    // The inner block has already destroyed both the form and the key scope by the time this read
    // runs.
    ReadNote();
}

} // namespace notes
