#pragma once

namespace shell {

class Services;

// The windows that live for the whole run, created right after the main window
// (they read its state) and kept hidden until something shows them. Two of them may come a
// moment later (CreateLaterWindows, after the first paint): the wait window and the filter
// window, which only a long fill and the Filters command show, and whose users look for them.
enum class Later { None, WaitAndFilterWindows };
void CreateWholeRunWindows(Services& main, Later later = Later::None);
void CreateLaterWindows(Services& main); // those of the two not made yet
void DestroyWholeRunWindows();

} // namespace shell
