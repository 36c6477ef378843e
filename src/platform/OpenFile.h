#pragma once

#include <QString>

#include <functional>

namespace platform {

// Hands a local file to the desktop, which opens it in the user's program for its type.
// Returns whether something took it.
bool OpenFile(const QString& path);

// Test hook: while set, files go to the hook instead of the desktop. An empty function
// restores the desktop.
void SetFileOpenerForTesting(std::function<bool(const QString&)> opener);

} // namespace platform
