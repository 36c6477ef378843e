/*
 * Puts two notes::NotesTab views side by side in a margin-free layout, each with stretch 1, and
 * gives their inner editor and button side-numbered object names. It keeps direct pointers to
 * those controls. OpenNotes passes each side its player id and the pair name held in the main
 * window state.
 */
#include "headtohead/PairNotesTab.h"

#include "notes/NotesTab.h"
#include "services/Services.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace headtohead {

PairNotesTab::PairNotesTab(services::Services& main) : m_main(main)
{
    setObjectName("TabSheet6");
    Notes1 = new notes::NotesTab(m_main, this);
    Notes2 = new notes::NotesTab(m_main, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int side = 1; side <= 2; ++side) {
        notes::NotesTab* notes = side == 1 ? Notes1 : Notes2;
        const QString n = QString::number(side);
        notes->setObjectName("Notes" + n);
        // The names stand above the pages already.
        notes->NotesLabel->hide();
        notes->DBRichEdit1->setObjectName("DBRichEdit" + n);
        notes->EditButton->setObjectName("Edit" + n + "Button");
        layout->addWidget(notes, 1);
    }
    // These pointers alias controls owned by the two NotesTab children, so they live exactly as
    // long as those views.
    DBRichEdit1 = Notes1->DBRichEdit1;
    DBRichEdit2 = Notes2->DBRichEdit1;
    Edit1Button = Notes1->EditButton;
    Edit2Button = Notes2->EditButton;
}

void PairNotesTab::OpenNotes(int player1Id, int player2Id)
{
    const services::MainWindowState& state = m_main.State();
    Notes1->SetNote(player1Id, state.PairPlayer1);
    Notes2->SetNote(player2Id, state.PairPlayer2);
}

} // namespace headtohead
