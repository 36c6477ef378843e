#pragma once

#include "core/MainSettings.h"
#include "services/Services.h"

#include <QString>

#include <array>

namespace shell {

// What only the shell's own windows change on the main window: the options dialog the
// settings copies, and the two updates the database's version. The windows below the shell
// cannot include this header.
class ShellState
{
  public:
    // OK of the options dialog, once the settings are saved.
    static void StoreOptions(services::Services& main, const core::MainSettings& edited,
                             const std::array<QString, 10>& categoryNames,
                             const QString& languageName);
    static void SetDatabaseVersion(services::Services& main, const QString& version,
                                   const QString& date);
    // The main window's own parts (the views, the grid, the context panel) keep the view
    // state and its history.
    static services::MainWindowState& ViewState(services::Services& main)
    {
        return main.ChangeableState(Key());
    }

  private:
    // The shell implements the services: it holds the key to their whole state.
    class Key : public services::Services::StateKey
    {
      public:
        Key() = default;
    };
};

} // namespace shell
