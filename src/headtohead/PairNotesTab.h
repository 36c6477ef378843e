#pragma once

#include <QWidget>

class QPushButton;
class QTextEdit;

namespace notes {
class NotesTab;
}
namespace services {
class Services;
}

namespace headtohead {

// The notes of both players side by side, the pair's first player on the left: each the
// notes view of the detail windows, with its links and its Edit button.
class PairNotesTab : public QWidget
{
  public:
    explicit PairNotesTab(services::Services& main);
    // Each note opens on its own: one that fails leaves its box empty and the other shown.
    void OpenNotes(int player1Id, int player2Id);

    notes::NotesTab* Notes1;
    notes::NotesTab* Notes2;
    QTextEdit* DBRichEdit1;
    QTextEdit* DBRichEdit2;
    QPushButton* Edit1Button;
    QPushButton* Edit2Button;

  private:
    services::Services& m_main;
};

} // namespace headtohead
