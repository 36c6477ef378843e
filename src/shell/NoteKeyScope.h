#pragma once

#include "shell/Services.h"

namespace shell {

// The notes editor edits the note of the main window's NoteKey. An opener that edits another
// note points NoteKey at it for the life of this scope; the old key comes back when the scope
// ends, also when the editor throws, so the main view's note buttons keep their own note.
class NoteKeyScope
{
  public:
    NoteKeyScope(Services& main, int key) : state_(main.State()), saved_(state_.NoteKey)
    {
        state_.NoteKey = key;
    }
    ~NoteKeyScope() { state_.NoteKey = saved_; }
    NoteKeyScope(const NoteKeyScope&) = delete;
    NoteKeyScope& operator=(const NoteKeyScope&) = delete;

  private:
    MainWindowState& state_;
    int saved_;
};

} // namespace shell
