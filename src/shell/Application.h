#pragma once

namespace shell {

// The program entry: single instance, the whole-run windows, the message loop.
int RunProgram(int argc, char** argv);

// The start's part in the settings file: its path fixed against the folder the program was
// started in, what a killed save left beside it removed, and a first start (or an empty
// file) given the installation's values. Throws SettingsError when the file cannot be
// written.
void PrepareSettingsFile();

} // namespace shell
