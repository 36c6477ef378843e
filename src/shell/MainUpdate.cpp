// The system menu's update items: the update by mail, the choice of the update folder and
// the update from that folder.
#include "shell/Main.h"

#include "platform/Settings.h"
#include "shell/Add.h"
#include "widgets/Dialogs.h"

void TMainForm::GetPopupClick()
{
    MailUpdateMode = true;
    try {
        UpdateSpeedButtonClick();
    } catch (...) {
        MailUpdateMode = false;
        throw;
    }
    MailUpdateMode = false;
}

void TMainForm::LocalPathClick()
{
    const QString folder = dialogs::ChooseFolder(this, LanguageTable[79]);
    if (folder.isEmpty())
        return;
    LocalUpdate = folder;
    platform::Settings key;
    key.Open(platform::Settings::Access::CreateAllowed);
    key.WriteString("LocalUpdate", LocalUpdate);
}

void TMainForm::AddToDatabaseExecute()
{
    if (LocalUpdate.isEmpty())
        return;
    TAddToDBForm form(*this);
    dialogs::Exec(&form);
}
