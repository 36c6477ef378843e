#pragma once

namespace platform {

// Keeps freed memory in the process for the next long list instead of handing it back to
// the system at once. Called once, first thing in main.
void KeepFreedMemory();

} // namespace platform
