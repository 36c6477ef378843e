#include "shell/Application.h"

#include "platform/Allocator.h"
#include "platform/CurlLibrary.h"
#include "platform/ProgramDir.h"
#include "platform/Resources.h"
#include "platform/SaveFile.h"
#include "platform/Settings.h"
#include "platform/SingleInstance.h"
#include "shell/FirstPaint.h"
#include "shell/Main.h"
#include "shell/TrayControl.h"
#include "shell/WholeRunWindows.h"
#include "widgets/Dialogs.h"
#include "widgets/Querystring.h"
#include "widgets/TextResources.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <memory>

namespace shell {

namespace {

// The application object's role: an exception that escapes a handler is shown
// in a message box and the program goes on.
class TApplication : public QApplication
{
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (PassesByTheOpenTrayMenu(receiver, event))
            return false;
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            dialogs::ReportException(e);
        } catch (...) {
            dialogs::ReportException(std::runtime_error("Unknown error"));
        }
        return false;
    }
};

} // namespace

void PrepareSettingsFile()
{
    // Before the main window moves into the program folder.
    platform::Settings::FixDefaultFilePath();
    const QString path = platform::Settings::DefaultFilePath();
    // No other instance saves now: what a killed save left beside the file can go.
    platform::RemoveLeftoverSaves(path);
    // The installation's part: a first start, or an empty file, gets the default settings.
    const QFileInfo file(path);
    if (file.exists() && !(file.isFile() && file.size() == 0))
        return;
    platform::Settings key;
    key.Open(platform::Settings::Access::CreateAllowed);
}

int RunProgram(int argc, char** argv)
{
    platform::KeepFreedMemory();
    const platform::CurlLibrary curl;
    TApplication app(argc, argv);
    app.setApplicationName("Torvale");
    app.setApplicationDisplayName("Torvale");
    app.setWindowIcon(platform::Resources::Icon("trayico"));
    widgets::ShowEveryLabelAsPlainText();

    platform::SingleInstance instance("TVL");
    if (!instance.IsFirst()) {
        instance.AskFirstToShow();
        return 0;
    }
    try {
        PrepareSettingsFile();
    } catch (const std::exception& e) {
        // The start reads the installation's values all the same; the user learns at
        // once why nothing will be kept.
        dialogs::ReportException(e);
    }

    int result = 0;
    try {
        const auto form = std::make_unique<TMainForm>();
        TMainForm* const main = form.get();
        widgets::TQueryForm::SetTextSource([main](int n) { return main->LanguageTable[n]; });
        QObject::connect(&instance, &platform::SingleInstance::ShowRequested, main, [main] {
            main->showNormal();
            main->raise();
            main->activateWindow();
        });
        try {
            main->FormCreate();
        } catch (const std::exception& e) {
            dialogs::ReportException(e);
        }
        // Neither the wait window nor the filter window is needed for the first look of the
        // main window; a window that is not painted soon (shown on another desk) gets them
        // all the same.
        main->Windows.Create(*main, Later::WaitAndFilterWindows);
        AfterFirstPaint(main, [main] { main->FinishStartup(); });
        QTimer::singleShot(1000, main, [main] { main->FinishStartup(); });
        QuitAtFirstPaintWhenAsked(main);
        main->show();
        result = app.exec();
        main->Windows.Destroy();
    } catch (const std::exception& e) {
        dialogs::ReportException(e);
    }
    return result;
}

} // namespace shell
