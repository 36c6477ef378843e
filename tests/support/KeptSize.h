#pragma once

#include <QSize>
#include <QVariant>

#include <functional>

class QDialog;

namespace testsupport {

// Writes a value of the settings as a case stores it: an integer, a text, or (an invalid
// QVariant) nothing.
void WriteSetting(const char* name, const QVariant& value);

// Puts the installation's settings file in place of the user's, as a first start makes it:
// nothing written before is in it. (A removed file would get the main window's run's values
// back at the next save.)
void StartFromInstalledSettings();

// A dialog that keeps its size between openings under two settings; its fallback size lies
// below its minimum.
struct KeptSize
{
    const char* widthName;
    const char* heightName;
    QSize least;                    // the dialog's minimum size
    std::function<QDialog*()> open; // opens it anew; the test's fixture owns it
};

// Opens the dialog on a stored size, one below the minimum, none and a mistyped one; then
// checks that closing it stores its size, and that the minimum holds.
void ExpectSizeKept(const KeptSize& dialog);

} // namespace testsupport
