// The player picker's preset row: named copies of its filter controls in the user database.
#include "browser/Player.h"

#include "core/FilterCodes.h"
#include "core/FilterPresets.h"
#include "core/ShownText.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Dialogs.h"
#include "widgets/Querystring.h"
#include "widgets/ShownComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

namespace presets = core::FilterPresets;

namespace {

// Binds the query's parameters in order, starting at 1, then runs the command. The insert and
// delete below both go through ADOCommand1 on the user database.
void Execute(db::Command& command, const core::SqlQuery& query)
{
    command.SetCommandText(query.text);
    for (int i = 0; i < query.params.size(); ++i)
        command.SetParameter(i + 1, query.params[i]);
    command.Execute();
}

} // namespace

void TPlayerForm::LoadPresets(const QString& name)
{
    PresetComboBox->clear();
    // Refills the preset list from the user database in the order the Names query returns.
    db::OpenQuery(ADODataSet2, presets::Names());
    QStringList names;
    const db::Field field = ADODataSet2.FieldByName("name_preset");
    for (; !ADODataSet2.Eof(); ADODataSet2.Next())
        names << field.AsString();
    PresetComboBox->addItems(names);

    // Without any preset the controls stay as they are.
    const int chosen = presets::ChoosePreset(names, name);
    // A negative index leaves the list blank. setCurrentIndex emits no activated, so the chosen
    // preset is applied by the direct call below.
    PresetComboBox->setCurrentIndex(chosen);
    if (chosen >= 0)
        PresetComboBoxChange();
}

void TPlayerForm::PresetComboBoxChange()
{
    // Reads the preset named by the whole current text. If it no longer exists, neither the
    // controls nor the saved name change.
    const QString name = widgets::CurrentWholeText(PresetComboBox);
    db::OpenQuery(ADODataSet2, presets::Row(name));
    if (ADODataSet2.RecordCount() == 0)
        return; // gone meanwhile: nothing to apply
    SetFilterControls(presets::FilterOfRow(
        [this](const QString& column) { return ADODataSet2.FieldByName(column).Value(); }));

    // The applied name is stored as PlayerProfile, which the constructor reads back as
    // InitialPreset the next time the dialog opens.
    platform::Settings key;
    key.Open(platform::Settings::Access::CreateAllowed);
    key.WriteString("PlayerProfile", name);
}

void TPlayerForm::SetFilterControls(const core::MatchFilter& filter)
{
    for (int i = 0; i < core::MatchFilter::SeasonCount; ++i)
        SeasonCheckBoxes[i]->setChecked(filter.SeasonFlags[i]);
    QCheckBox* const kinds[] = {CheckBoxWC, CheckBoxRT, CheckBoxIT, CheckBoxPL};
    for (int i = 0; i < core::MatchFilter::CategoryCount; ++i)
        kinds[i]->setChecked(filter.CategoryFlags[i]);
    CheckBoxQ->setChecked(filter.QualifyingFlag);

    // A preset without a date range resets the pickers to the default year up to today.
    if (filter.HasDateRange()) {
        DateTimePicker1->setDate(filter.DateFrom);
        DateTimePicker2->setDate(filter.DateTo);
    } else {
        const QDate today = platform::Clock::Today();
        DateTimePicker1->setDate(today.addDays(-365));
        DateTimePicker2->setDate(today);
    }
    // Switching through Button2Click also updates its caption and which set of controls is
    // visible.
    if (m_dateMode != filter.HasDateRange())
        Button2Click();

    ComboBox2->setCurrentIndex(core::FilterCodes::IndexOf(filter.TourCountryCode));
    ComboBox3->setCurrentIndex(core::FilterCodes::IndexOf(filter.OpponentCode));

    // In this order: the last one set wins.
    const std::pair<QRadioButton*, bool> results[] = {{RadioButton1, filter.ResultAll},
                                                      {RadioButton2, filter.ResultWin},
                                                      {RadioButton3, filter.ResultRetired},
                                                      {RadioButton4, filter.ResultLoss}};
    // Radios are only ever checked. Checking one unchecks the others, and if every flag is false
    // the previous choice stays.
    for (const auto& [radio, on] : results) {
        if (on)
            radio->setChecked(true);
    }
}

void TPlayerForm::SpeedButton4Click()
{
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    QString name;
    {
        // The input dialog is destroyed at the end of this scope. An empty name, whether cancelled
        // or blank, ends the save.
        widgets::TQueryForm query(this, &name, lt[305], lt[306], QString());
        dialogs::Exec(&query);
    }
    if (name.isEmpty())
        return;

    // Names are unique without regard to case; a taken name is refused like any insert the
    // database refuses.
    bool saved = false;
    // The count and the insert share one transaction, which is committed only after the insert. A
    // taken name or a db::Error from either step shows error 190.
    try {
        db::Transaction transaction(ADOConnection2);
        db::OpenQuery(ADODataSet2, presets::CountNamed(name));
        if (ADODataSet2.FieldByName("n").AsInteger() == 0) {
            Execute(ADOCommand1, presets::Insert(name, ControlsFilter()));
            transaction.Commit();
            saved = true;
        }
    } catch (const db::Error&) {
    }
    if (!saved) {
        ShowError(190);
        return;
    }
    // Reloading selects and applies the new preset, which also stores it as PlayerProfile.
    LoadPresets(name);
}

void TPlayerForm::SpeedButton5Click()
{
    const QString name = widgets::CurrentWholeText(PresetComboBox);
    if (name.isEmpty())
        return; // no preset to delete
    if (presets::IsDefault(name)) {
        ShowError(191);
        return;
    }
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    // The question is language entry 192, then the quoted name, then "'?", with entry 193 as the
    // other text.
    if (!dialogs::AskYesNo(this, lt[192] + core::QuotedName(name) + QStringLiteral("'?"), lt[193]))
        return;
    Execute(ADOCommand1, presets::Delete(name));
    // After a deletion the list is reloaded and falls back to the default preset.
    LoadPresets(presets::DefaultAlias);
}
