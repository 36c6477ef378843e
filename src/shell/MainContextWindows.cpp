// The windows the context buttons open, each made by its maker (a test puts in its own).
#include "shell/Main.h"

#include "details/Grid.h"
#include "details/PlayerDet.h"
#include "details/TourDet.h"
#include "notes/Notepad.h"

void TMainForm::InstallContextWindows()
{
    ContextWindows.Draw = [this](int tourId, bool qualifying) -> std::unique_ptr<QDialog> {
        return std::make_unique<TGridForm>(*this, tourId, false, qualifying);
    };
    ContextWindows.PlayerDetail = [this]() -> std::unique_ptr<QDialog> {
        return std::make_unique<TPlayerDetForm>(*this);
    };
    ContextWindows.Notes = [this](const QString& caption) -> std::unique_ptr<QDialog> {
        return std::make_unique<TNotepadForm>(*this, caption, 0, 0, 0, 0);
    };
    ContextWindows.TourDetail = [this](int tourId) {
        return std::make_unique<TTourDetForm>(tourId, *this);
    };
}
