// A window that reaches past the services interface into the main window's own code. The
// windows library does not link the shell, so this program must fail to link.
#include "services/Services.h"
#include "shell/WholeRunWindows.h"

void OpenTheFilterWindow(services::Services& main, shell::WholeRunWindows& windows)
{
    windows.CreateLater(main);
}

int main()
{
    return 0;
}
