#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

// Opens a web or mail address with the desktop's default program. Only http and https
// addresses with a host and mailto addresses are opened; anything else (empty text, file
// names, other schemes) is refused. A mail address keeps only the fields of a message (to, cc,
// bcc, subject, body); others, such as files to attach, are dropped. Returns whether the
// address was handed on.
bool OpenUrl(const QString& url);

// Test hook: while set, addresses that pass the check go to the hook instead of the
// desktop. An empty function restores the desktop.
void SetUrlOpenerForTesting(std::function<bool(const QUrl&)> opener);

} // namespace platform
