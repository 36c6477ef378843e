#pragma once

namespace shell {

class Services;

// The windows that live for the whole run, created right after the main window
// (they read its state) and kept hidden until something shows them.
void CreateWholeRunWindows(Services& main);
void DestroyWholeRunWindows();

} // namespace shell
