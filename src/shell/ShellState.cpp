/*
 * Writes the options dialog's results and a new database version into the main window's state,
 * through the ChangeableState access that the private Key opens. The language letter is derived
 * from the stored language name so that the two stay in step.
 */
#include "shell/ShellState.h"

#include "core/Language.h"
#include "core/Options.h"

namespace shell {

void ShellState::StoreOptions(services::Services& main, const core::MainSettings& edited,
                              const std::array<QString, 10>& categoryNames,
                              const QString& languageName)
{
    services::MainWindowState& state = main.ChangeableState(Key());
    state.CategoryNames = categoryNames;
    core::Options::CopyEdited(edited, state);
    state.LanguageName = languageName;
    state.LanguageLetter = core::LanguageLetterFor(languageName);
}

void ShellState::SetDatabaseVersion(services::Services& main, const QString& version,
                                    const QString& date)
{
    services::MainWindowState& state = main.ChangeableState(Key());
    state.DbVersion = version;
    state.DbDate = date;
}

} // namespace shell
