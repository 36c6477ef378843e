#pragma once

#include <QString>

namespace platform {

// The program folder: where the executable, the databases, lang/ and help/ live.
// Tests point it at a fixture folder with SetProgramFolderOverride.
QString ProgramFolder();
void SetProgramFolderOverride(const QString& folder);

// Finds a file inside the program folder without regard to case; returns the
// path as spelled on disk, or the folder joined with `name` when nothing matches.
QString ProgramFile(const QString& name);

} // namespace platform
