#pragma once

#include <QApplication>
#include <QWidget>

namespace testsupport {

// The window of the given object name that exists now, or null: a test sees whether a
// window is open, or was destroyed, without the program keeping a pointer to it.
inline QWidget* OpenWindow(const QString& objectName)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == objectName)
            return window;
    return nullptr;
}

} // namespace testsupport
