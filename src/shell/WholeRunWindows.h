#pragma once

namespace shell {

class Services;

// The windows that live for the whole run, created right after the main window
// (they read its state) and kept hidden until something shows them. The wait window may
// come later (CreateWaitWindow): only a long fill shows it, and its users look for it.
enum class WaitWindow { Now, Later };
void CreateWholeRunWindows(Services& main, WaitWindow wait = WaitWindow::Now);
void CreateWaitWindow(Services& main); // when there is none yet
void DestroyWholeRunWindows();

} // namespace shell
