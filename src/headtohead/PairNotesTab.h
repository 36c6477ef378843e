#pragma once

#include <QWidget>

namespace shell {
class Services;
}

namespace headtohead {

// The notes of both players.
class PairNotesTab : public QWidget
{
  public:
    explicit PairNotesTab(const shell::Services& main);
    // Word wrap and link detection of the two note boxes, before anything is read.
    void Prepare();
    void SetCaptions();
    // Each note opens on its own: one that fails leaves the other.
    void OpenNotes(int player1Id, int player2Id);

  private:
    const shell::Services& m_main;
};

} // namespace headtohead
