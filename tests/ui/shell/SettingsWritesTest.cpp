// How often user actions save the settings file: each saves it once.
#include "ui/views/ViewFixture.h"

#include "browser/Player.h"
#include "platform/Settings.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>

namespace viewtest {

TEST_F(ViewsTest, APickAndTheCloseSaveTheSettingsOnceEach)
{
    StartForm();
    TMainForm& f = *form;
    using platform::Settings;

    // The size is captured inside the dialog, just before Button1Click, to compare with the saved
    // PlayerX and PlayerY.
    QSize pickerSize;
    dialogs::AnswerNextDialog([&pickerSize](QDialog& dialog) {
        auto& picker = dynamic_cast<TPlayerForm&>(dialog);
        picker.PlayerComboBox->setEditText("chen");
        picker.RefreshPlayerList();
        pickerSize = picker.size();
        picker.Button1Click();
    });
    // SaveCount is sampled right before each action, so each expectation counts only that action's
    // saves.
    int saves = Settings::SaveCount();
    f.Commands.PlayerSpeedButtonClick();
    EXPECT_EQ(f.FocusedPlayer, kChen);
    EXPECT_EQ(Settings::SaveCount(), saves + 1);
    // A fresh Settings object reads back what the pick saved.
    const Settings picked;
    EXPECT_EQ(picked.ReadString("Players_m1"), kChen);
    EXPECT_EQ(picked.ReadString("Players_m8"), "");
    EXPECT_EQ(picked.ReadInteger("PlayerX"), pickerSize.width());
    EXPECT_EQ(picked.ReadInteger("PlayerY"), pickerSize.height());

    saves = Settings::SaveCount();
    dialogs::AnswerNext(dialogs::Answer::Cancel); // the picker's size only
    f.Commands.PlayerSpeedButtonClick();
    EXPECT_EQ(Settings::SaveCount(), saves + 1);

    saves = Settings::SaveCount();
    f.resize(1000, 700);
    QCloseEvent close;
    // Sending the close event directly runs the form's close handling without destroying the
    // window, and the saved size must be the new 1000 by 700.
    QApplication::sendEvent(&f, &close);
    EXPECT_EQ(Settings::SaveCount(), saves + 1);
    EXPECT_EQ(Settings().ReadInteger("MainX"), 1000);
    EXPECT_EQ(Settings().ReadInteger("MainY"), 700);
}

} // namespace viewtest
