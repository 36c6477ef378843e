// The windows the context buttons open, each made by its maker (a test puts in its own).
#include "shell/ContextPanel.h"

#include "details/Grid.h"
#include "details/PlayerDet.h"
#include "details/TourDet.h"
#include "headtohead/HistoryDet.h"
#include "notes/Notepad.h"

namespace shell {

ContextPanel::ContextWindowMakers ContextPanel::DefaultContextWindows(Services& main)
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

} // namespace shell
