// The windows the context buttons and the Today command open, each made by its maker (a test
// puts in its own).
#include "shell/CommandBar.h"
#include "shell/ContextPanel.h"

#include "details/Grid.h"
#include "details/PlayerDet.h"
#include "details/TourDet.h"
#include "headtohead/HistoryDet.h"
#include "live/Today.h"
#include "notes/Notepad.h"

namespace shell {

ContextPanel::ContextWindowMakers ContextPanel::DefaultContextWindows(services::Services& main)
{
    ContextWindowMakers makers;
    makers.Draw = [&main](int tourId, bool qualifying) -> std::unique_ptr<QDialog> {
        return std::make_unique<TGridForm>(main, tourId, false, qualifying);
    };
    makers.PlayerDetail = [&main]() -> std::unique_ptr<QDialog> {
        return std::make_unique<TPlayerDetForm>(main);
    };
    makers.Notes = [&main](const QString& caption) -> std::unique_ptr<QDialog> {
        return std::make_unique<TNotepadForm>(main, caption, 0, 0, 0, 0);
    };
    makers.TourDetail = [&main](int tourId) {
        return std::make_unique<TTourDetForm>(tourId, main);
    };
    makers.HeadToHead = [&main]() -> std::unique_ptr<QDialog> {
        return std::make_unique<THistoryDetForm>(main);
    };
    return makers;
}

// The today window opens the main draw as table today holds it, and the tournament's details.
std::function<std::unique_ptr<QDialog>()> CommandBar::DefaultTodayWindow(services::Services& main)
{
    return [&main]() -> std::unique_ptr<QDialog> {
        TTodayForm::Windows windows;
        windows.Draw = [&main](int tourId) -> std::unique_ptr<QDialog> {
            return std::make_unique<TGridForm>(main, tourId, true, false);
        };
        windows.TourDetail = [&main](int tourId) -> std::unique_ptr<QDialog> {
            return std::make_unique<TTourDetForm>(tourId, main);
        };
        return std::make_unique<TTodayForm>(main, std::move(windows));
    };
}

} // namespace shell
