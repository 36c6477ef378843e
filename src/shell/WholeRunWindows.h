#pragma once

class TMainForm;

namespace shell {

// The windows that live for the whole run, created right after the main window
// (they read its state) and kept hidden until something shows them.
void CreateWholeRunWindows(TMainForm* main);
void DestroyWholeRunWindows();

} // namespace shell
