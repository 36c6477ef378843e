#include "browser/Player.h"

#include "core/FilterCodes.h"
#include "core/MatchFilter.h"
#include "platform/Settings.h"
#include "shell/views/ViewFixture.h"
#include "widgets/Dialogs.h"
#include "widgets/Querystring.h"
#include "widgets/ShownText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

using core::MatchFilter;

// Three presets: Default (everything), a season one and a date one. The picker is opened on
// 15 May 2025.
const char* const kPresets = R"(
    insert into player_presets values
        ('Default', 1,1,1,1,1,1,1, 1,1,1,1,1, '1899-12-30','1899-12-30', 0,0, 1,0,0,0),
        ('Recent seasons', 0,0,0,0,1,1,1, 1,1,0,0,0, '1899-12-30','1899-12-30', 3,14, 0,1,0,0),
        ('Wins since 2025', 1,1,1,1,1,1,1, 1,1,1,1,1, '2025-01-01','2027-01-01', 0,0, 0,1,0,0);
)";

class PlayerPresets : public viewtest::ViewsTest
{
  protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        folder->Exec("MyData.mdb", kPresets);
        StartForm();
    }

    void TearDown() override
    {
        picker.reset();
        ViewsTest::TearDown();
    }

    void Open(const QString& profile = QString())
    {
        platform::Settings key;
        key.Open(platform::Settings::Access::CreateAllowed);
        key.WriteString("PlayerProfile", profile);
        picker = std::make_unique<TPlayerForm>(*form);
        picker->show();
    }

    QStringList Listed() const
    {
        QStringList names;
        for (int i = 0; i < picker->PresetComboBox->count(); ++i)
            names << picker->PresetComboBox->itemText(i);
        return names;
    }

    void Choose(const QString& name)
    {
        const int index = picker->PresetComboBox->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        picker->PresetComboBox->setCurrentIndex(index);
        picker->PresetComboBoxChange();
    }

    // Saves under `name` as typed into the query dialog (a null name: Cancel); `refused`
    // answers the error box that follows.
    void Save(const QString& name, bool refused = false)
    {
        dialogs::AnswerNextDialog([name](QDialog& dialog) {
            auto& query = static_cast<widgets::TQueryForm&>(dialog);
            if (name.isNull()) {
                query.Button2->click();
                return;
            }
            query.Edit1->setText(name);
            query.Button1->click();
        });
        if (refused)
            dialogs::AnswerNext(dialogs::Answer::Ok);
        picker->SpeedButton4->click();
    }

    static QString Profile()
    {
        platform::Settings key;
        key.Open(platform::Settings::Access::ReadOnlyNoCreate);
        return key.ReadString("PlayerProfile");
    }

    int StoredPresets() const
    {
        db::Connection user(form->DataADOConnection.ConnectionString());
        db::DataSet count(&user);
        count.SetCommandText("select count(*) as n from player_presets");
        count.Open();
        return count.FieldByName("n").AsInteger();
    }

    // What the controls show: the filter OK would hand over, with the seasons of both modes.
    MatchFilter Controls() const
    {
        MatchFilter shown;
        for (int i = 0; i < MatchFilter::SeasonCount; ++i)
            shown.SeasonFlags[i] = picker->SeasonCheckBoxes[i]->isChecked();
        if (picker->DateMode()) {
            shown.DateFrom = picker->DateTimePicker1->date();
            shown.DateTo = picker->DateTimePicker2->date();
        }
        shown.CategoryFlags = {picker->CheckBoxWC->isChecked(), picker->CheckBoxRT->isChecked(),
                               picker->CheckBoxIT->isChecked(), picker->CheckBoxPL->isChecked()};
        shown.QualifyingFlag = picker->CheckBoxQ->isChecked();
        shown.ResultAll = picker->RadioButton1->isChecked();
        shown.ResultWin = picker->RadioButton2->isChecked();
        shown.ResultRetired = picker->RadioButton3->isChecked();
        shown.ResultLoss = picker->RadioButton4->isChecked();
        shown.OpponentCode = core::FilterCodes::Code(picker->ComboBox3->currentIndex());
        shown.TourCountryCode = core::FilterCodes::Code(picker->ComboBox2->currentIndex());
        return shown;
    }

    const core::LanguageTable& lt() const { return form->LanguageTable; }

    std::unique_ptr<TPlayerForm> picker;
};

TEST_F(PlayerPresets, OpensWithTheStoredPresetElseDefault)
{
    struct Case
    {
        const char* name;
        QString profile;
        QString selected;
        bool dateMode;
    };
    const Case cases[] = {
        {"the stored preset", "Wins since 2025", "Wins since 2025", true},
        {"no profile: Default", "", "Default", false},
        {"a preset that is gone: Default", "Gone", "Default", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.profile);
        EXPECT_EQ(Listed(), QStringList({"Default", "Recent seasons", "Wins since 2025"}));
        EXPECT_EQ(picker->PresetComboBox->currentText(), c.selected);
        EXPECT_EQ(picker->DateMode(), c.dateMode);
        EXPECT_EQ(Profile(), c.selected) << "applying a preset stores it";
        picker.reset();
    }

    // Applying a season preset from date mode: back to seasons, the pickers a year back to today.
    Open("Wins since 2025");
    EXPECT_EQ(picker->DateTimePicker1->date(), QDate(2025, 1, 1));
    Choose("Recent seasons");
    EXPECT_FALSE(picker->DateMode());
    EXPECT_EQ(picker->DateTimePicker1->date(), QDate(2024, 5, 15));
    EXPECT_EQ(picker->DateTimePicker2->date(), QDate(2025, 5, 15));
    EXPECT_EQ(picker->ComboBox2->currentIndex(), 3);
    EXPECT_EQ(picker->ComboBox3->currentIndex(), 14);
    EXPECT_TRUE(picker->RadioButton2->isChecked());
    EXPECT_EQ(Profile(), "Recent seasons");
}

// Whatever the controls hold comes back when the preset is applied later, under any name.
TEST_F(PlayerPresets, SavedControlsComeBack)
{
    struct Case
    {
        QString name;
        bool dateMode;
        QRadioButton* TPlayerForm::*result;
        int country;
        int opponent;
    };
    const Case cases[] = {
        {"Losses by date", true, &TPlayerForm::RadioButton4, 13, 33},
        {"O'Neil", false, &TPlayerForm::RadioButton3, 1, 24},
        {"\"x\"", true, &TPlayerForm::RadioButton2, 0, 23},
        {"WIN", false, &TPlayerForm::RadioButton1, 7, 0},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (picker->DateMode() != c.dateMode)
            picker->Button2->click();
        picker->DateTimePicker1->setDate(QDate(2023, 2, 3));
        picker->DateTimePicker2->setDate(QDate(2022, 1, 1)); // an inverted range is stored too
        picker->SeasonCheckBoxes[2]->setChecked(false);
        picker->CheckBoxIT->setChecked(!c.dateMode);
        picker->CheckBoxQ->setChecked(c.dateMode);
        (picker.get()->*c.result)->setChecked(true);
        picker->ComboBox2->setCurrentIndex(c.country);
        picker->ComboBox3->setCurrentIndex(c.opponent);
        const MatchFilter saved = Controls();

        Save(c.name);
        EXPECT_EQ(picker->PresetComboBox->currentText(), c.name);
        EXPECT_EQ(Profile(), c.name);
        Choose("Default");
        EXPECT_EQ(Controls(), MatchFilter::ResetState());
        Choose(c.name);
        EXPECT_EQ(Controls(), saved);
    }
    EXPECT_EQ(StoredPresets(), 7);
}

TEST_F(PlayerPresets, NoNameOrATakenNameSavesNothing)
{
    Open();
    Save(QString());
    Save("");
    EXPECT_EQ(dialogs::ShownCount(), 2) << "only the two query dialogs";

    for (const QString& taken : {QStringLiteral("Recent seasons"), QStringLiteral("DEFAULT")}) {
        SCOPED_TRACE(taken.toStdString());
        Choose("Wins since 2025");
        Save(taken, true);
        EXPECT_EQ(dialogs::LastShown().text, lt()[190]);
        EXPECT_EQ(dialogs::LastShown().caption, lt()[1]);
        EXPECT_EQ(picker->PresetComboBox->currentText(), "Wins since 2025");
        EXPECT_TRUE(picker->DateMode()) << "the controls are left as they were";
    }
    EXPECT_EQ(StoredPresets(), 3);
}

TEST_F(PlayerPresets, DeleteAsksAndKeepsDefault)
{
    Open("Recent seasons");
    dialogs::AnswerNext(dialogs::Answer::No);
    picker->SpeedButton5->click();
    EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::YesNo);
    EXPECT_EQ(dialogs::LastShown().text, lt()[192] + "Recent seasons'?");
    EXPECT_EQ(dialogs::LastShown().caption, lt()[193]);
    EXPECT_EQ(StoredPresets(), 3);

    dialogs::AnswerNext(dialogs::Answer::Yes);
    picker->SpeedButton5->click();
    EXPECT_EQ(Listed(), QStringList({"Default", "Wins since 2025"}));
    EXPECT_EQ(picker->PresetComboBox->currentText(), "Default");
    EXPECT_TRUE(picker->RadioButton1->isChecked()) << "Default is applied";
    EXPECT_EQ(Profile(), "Default");

    dialogs::AnswerNext(dialogs::Answer::Ok);
    picker->SpeedButton5->click();
    EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Error);
    EXPECT_EQ(dialogs::LastShown().text, lt()[191]);
    EXPECT_EQ(Listed(), QStringList({"Default", "Wins since 2025"}));
}

// A preset named at length, as the user database may hold one: listed and quoted cut, applied,
// kept and deleted under its whole name.
TEST_F(PlayerPresets, ALongNameIsListedCutAndActsWhole)
{
    const QString name = "Recent " + QString(100000, 'P');
    folder->Exec("MyData.mdb", "update player_presets set name_preset='" + name +
                                   "' where name_preset='Recent seasons'");
    Open(name);
    const int index = picker->PresetComboBox->currentIndex();
    ASSERT_GE(index, 0);
    EXPECT_EQ(picker->PresetComboBox->itemText(index), widgets::Shown(picker.get(), name));
    EXPECT_TRUE(picker->RadioButton2->isChecked()) << "the preset is applied";
    Choose("Default");
    picker->PresetComboBox->setCurrentIndex(index);
    picker->PresetComboBoxChange();
    EXPECT_TRUE(picker->RadioButton2->isChecked());
    EXPECT_EQ(Profile(), name);

    dialogs::AnswerNext(dialogs::Answer::Yes);
    picker->SpeedButton5->click();
    // The question quotes the name cut, in a box narrower than the screen.
    EXPECT_EQ(dialogs::LastShown().text, lt()[192] + name.left(60) + u'\u2026' + "'?");
    EXPECT_EQ(Listed(), QStringList({"Default", "Wins since 2025"}));
}

TEST_F(PlayerPresets, WithoutPresetsTheControlsStayAsBuilt)
{
    folder->Exec("MyData.mdb", "delete from player_presets");
    Open("Mine");
    EXPECT_EQ(picker->PresetComboBox->count(), 0);
    EXPECT_EQ(Controls(), MatchFilter::StartState());
    EXPECT_EQ(Profile(), "Mine") << "nothing applied, nothing written";
}

} // namespace
