/*
 * Tests the filter window TGamesForm, first against fake main-window services and then on the real
 * main window. The fixture starts from the filter's start state in the player view, names ten
 * categories, builds the window, reads the filter into it and shows it. Most tests run tables of
 * cases under SCOPED_TRACE, set the filter or the controls, and check the controls, the filter and
 * the calls recorded by the fake. Apply writes the controls to the filter and asks for the player
 * view without a history entry; arrows and flag menus write codes at once; Refreshing blocks
 * Apply.
 */
#include "browser/Games.h"
#include "browser/Player.h"

#include "core/MatchFilter.h"
#include "core/MatchGridFill.h"
#include "shell/views/ViewFixture.h"
#include "support/FakeServices.h"
#include "support/TidyLayout.h"
#include "widgets/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using core::MatchFilter;

class FilterWindow : public ::testing::Test
{
  protected:
    FilterWindow()
    {
        // Reset both before the window is made and after the test, so queued answers and the last
        // shown box belong to this test alone.
        dialogs::ResetForTesting();
        main.state.ActiveFilter = MatchFilter::StartState();
        main.state.ViewMode = core::PlayerViewMode;
        main.state.FocusedPlayer = "Ann Archer";
        // Gives "Category 0" to "Category 9"; the case expecting "Category 4" for CT4 and the last
        // opponent menu entry rely on these names.
        for (int i = 0; i < 10; ++i)
            main.state.CategoryNames[i] = QStringLiteral("Category %1").arg(i);
        window = std::make_unique<TGamesForm>(main);
        // Read before the first show, so the controls already hold the filter when the window
        // appears.
        window->ReadFilter();
        window->show();
    }
    ~FilterWindow() override { dialogs::ResetForTesting(); }

    MatchFilter& Filter() { return main.state.ActiveFilter; }
    const core::LanguageTable& lt() const { return main.state.LanguageTable; }

    // The filter the window's Apply leaves in the main window, with the view it asks for.
    void Apply() { window->Button1->click(); }

    // The fake records each main-window call as a string such as "ShowPlayerView(false)" in
    // main.calls, which the tests compare.
    testsupport::FakeServices main;
    std::unique_ptr<TGamesForm> window;
};

TEST_F(FilterWindow, ReadFilterShowsTheActiveFilter)
{
    struct Case
    {
        const char* name;
        std::function<void(MatchFilter&)> change;
        int viewMode;
        bool dateMode;
        // A pointer to member lets each row name the radio button that must end up checked; it is
        // dereferenced with ->* further down.
        QRadioButton* TGamesForm::*result;
        QString countryHint, opponentHint;
    };
    const Case cases[] = {
        {"season mode, every code", [](MatchFilter&) {}, core::PlayerViewMode, false,
         &TGamesForm::RadioButton1, lt()[150], lt()[184]},
        {"date mode, a country and a rank group",
         [](MatchFilter& f) {
             // Setting a date range is what puts the window into date mode in this row; ENG must
             // show "England" and TP3 entry 103 as hints.
             f.DateFrom = QDate(2024, 1, 2);
             f.DateTo = QDate(2025, 3, 4);
             f.ResultAll = false;
             f.ResultLoss = true;
             f.TourCountryCode = "ENG";
             f.OpponentCode = "TP3";
         },
         core::PlayerViewMode, true, &TGamesForm::RadioButton4, "England", lt()[103]},
        {"retired, a category, in the tournament view: no filter panel",
         [](MatchFilter& f) {
             f.ResultAll = false;
             f.ResultRetired = true;
             f.OpponentCode = "CT4";
         },
         core::TourViewMode, false, &TGamesForm::RadioButton3, lt()[150], "Category 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Filter() = MatchFilter::StartState();
        c.change(Filter());
        main.state.ViewMode = c.viewMode;
        // Set beforehand so the check below proves that ReadFilter clears it.
        window->Refreshing = true;
        window->ReadFilter();

        EXPECT_FALSE(window->Refreshing);
        // The filter panel shows only in the player view; for any other view the remaining checks
        // do not apply.
        EXPECT_EQ(window->Panel1->isVisible(), c.viewMode == core::PlayerViewMode);
        if (c.viewMode != core::PlayerViewMode)
            continue;
        EXPECT_EQ(window->DateMode(), c.dateMode);
        EXPECT_EQ(window->SeasonCheckBoxes[1]->isVisible(), !c.dateMode);
        EXPECT_EQ(window->MaskEdit1->isVisible(), c.dateMode);
        EXPECT_EQ(window->EndLabel->isVisible(), c.dateMode);
        // The start state leaves season box 0 unchecked and box 6 checked in every row.
        EXPECT_FALSE(window->SeasonCheckBoxes[0]->isChecked());
        EXPECT_TRUE(window->SeasonCheckBoxes[6]->isChecked());
        if (c.dateMode) {
            // Dates show as day.month.year: 2 January 2024 reads "02.01.2024".
            EXPECT_EQ(window->MaskEdit1->text(), "02.01.2024");
            EXPECT_EQ(window->MaskEdit2->text(), "04.03.2025");
        }
        EXPECT_TRUE((window.get()->*c.result)->isChecked());
        EXPECT_EQ(window->Flag1Image->toolTip(), c.countryHint);
        EXPECT_EQ(window->Flag2Image->toolTip(), c.opponentHint);
        testsupport::ExpectTidyLayout(window.get());
    }
}

TEST_F(FilterWindow, ApplyWritesTheControlsAndShowsThePlayerViewWithoutHistory)
{
    window->SeasonCheckBoxes[0]->setChecked(true);
    window->SeasonCheckBoxes[3]->setChecked(false);
    window->CheckBoxPL->setChecked(false);
    window->CheckBoxQ->setChecked(false);
    window->RadioButton2->setChecked(true);

    // While the view is being re-read, Apply must write nothing and call nothing.
    window->Refreshing = true;
    Apply();
    EXPECT_EQ(Filter(), MatchFilter::StartState()) << "nothing while the view is re-read";
    EXPECT_TRUE(main.calls.isEmpty());

    window->Refreshing = false;
    Apply();
    MatchFilter expected = MatchFilter::StartState();
    // Box 0 checked and box 3 cleared give this list; cleared PL makes category flag 3 false and
    // cleared Q clears QualifyingFlag; the wins radio button turns ResultAll off and ResultWin on.
    expected.SeasonFlags = {true, true, true, false, true, true, true};
    expected.CategoryFlags = {true, true, true, false};
    expected.QualifyingFlag = false;
    expected.ResultAll = false;
    expected.ResultWin = true;
    EXPECT_EQ(Filter(), expected);
    EXPECT_EQ(main.calls, QStringList{"ShowPlayerView(false)"});

    // In date mode the hidden season boxes keep what the filter held; a range that ends
    // before it starts is taken as it is.
    Filter().DateFrom = QDate(2020, 1, 1);
    // A date range followed by ReadFilter switches the window to date mode, hiding the season
    // boxes.
    Filter().DateTo = QDate(2021, 1, 1);
    window->ReadFilter();
    window->MaskEdit1->setText("31.12.2024");
    window->MaskEdit2->setText("01.06.2019");
    window->RadioButton3->setChecked(true);
    Apply();
    expected.DateFrom = QDate(2024, 12, 31);
    expected.DateTo = QDate(2019, 6, 1);
    expected.ResultWin = false;
    expected.ResultRetired = true;
    EXPECT_EQ(Filter(), expected);
    // The second Apply adds a second call, and neither Apply pushes a history entry.
    EXPECT_EQ(main.calls.size(), 2);
    EXPECT_FALSE(main.calls.contains("PushViewHistory(false)"));
}

TEST_F(FilterWindow, AnUnreadableDateLeavesTheFilterAsItWas)
{
    Filter().DateFrom = QDate(2020, 1, 1);
    Filter().DateTo = QDate(2021, 1, 1);
    window->ReadFilter();
    window->RadioButton2->setChecked(true);
    // Taken after the window is in date mode with wins selected, so any partial write by a failed
    // Apply would show.
    const MatchFilter before = Filter();
    struct Case
    {
        const char* name;
        QString from, to;
    };
    // An impossible day, a month of 13, a two-digit year and empty fields must all be refused.
    const Case cases[] = {
        {"no such day", "31.02.2024", "01.01.2025"},
        {"only the second is bad", "01.01.2024", "01.13.2025"},
        {"half typed", "01.01.2024", "01.01.20"},
        {"both empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->MaskEdit1->setText(c.from);
        window->MaskEdit2->setText(c.to);
        // The error box is answered in advance so Apply runs through; it must show entry 170 under
        // caption entry 1.
        dialogs::AnswerNext(dialogs::Answer::Ok);
        Apply();
        EXPECT_EQ(dialogs::LastShown().text, lt()[170]);
        EXPECT_EQ(dialogs::LastShown().caption, lt()[1]);
        EXPECT_EQ(Filter(), before);
        EXPECT_TRUE(main.calls.isEmpty());
    }
}

// The arrows and the flags' menus write the filter at once; the view waits for Apply.
TEST_F(FilterWindow, CodesStepRoundTheEndsAndMenusPickAtOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(TGamesForm&)> act;
        QString opponentBefore, countryBefore;
        QString opponent, country;
    };
    // Each helper turns a member pointer into an action on the window; pick triggers the menu
    // action at the given index.
    const auto click = [](QToolButton* TGamesForm::*button) {
        return [button](TGamesForm& w) { (w.*button)->click(); };
    };
    const auto pick = [](QMenu* TGamesForm::*menu, int tag) {
        return [menu, tag](TGamesForm& w) { (w.*menu)->actions().at(tag)->trigger(); };
    };
    // Codes wrap at both ends: the opponent list runs from ALL to CT9, and the country list from
    // ALL to BEL, so stepping from a country in the opponent list reaches TP0.
    const Case cases[] = {
        {"opponent back from the first", click(&TGamesForm::SpeedButton1), "ALL", "ALL", "CT9",
         "ALL"},
        {"opponent on from the last", click(&TGamesForm::SpeedButton2), "CT9", "ALL", "ALL", "ALL"},
        {"opponent on from a country", click(&TGamesForm::SpeedButton2), "BEL", "ALL", "TP0",
         "ALL"},
        {"country back from the first", click(&TGamesForm::SpeedButton3), "TP5", "ALL", "TP5",
         "BEL"},
        {"country on from the last", click(&TGamesForm::SpeedButton4), "ALL", "BEL", "ALL", "ALL"},
        {"opponent menu", pick(&TGamesForm::PopupMenu2, 17), "ALL", "ENG", "TP3", "ENG"},
        {"country menu", pick(&TGamesForm::PopupMenu1, 5), "CT0", "ALL", "CT0", "IRL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Filter().OpponentCode = c.opponentBefore;
        Filter().TourCountryCode = c.countryBefore;
        window->ReadFilter();
        c.act(*window);
        EXPECT_EQ(Filter().OpponentCode, c.opponent);
        EXPECT_EQ(Filter().TourCountryCode, c.country);
        // The expected hint is the fake's country name for the new code, with any "Unknown"
        // replaced by entry 184.
        EXPECT_EQ(window->Flag2Image->toolTip(),
                  main.CountryName(c.opponent).replace("Unknown", lt()[184]));
        // Neither arrows nor menus touch the view; only Apply does.
        EXPECT_TRUE(main.calls.isEmpty());
    }

    // The menus hold every choice of the picker's lists, named when the window was made.
    const QList<QAction*> opponents = window->PopupMenu2->actions();
    // Index 0 is ALL and 1 to 13 are countries; rank groups start at 14 with TP0 (entry 100),
    // which makes index 17 TP3, and the categories end at 33 with CT9.
    ASSERT_EQ(opponents.size(), 34);
    EXPECT_EQ(opponents[0]->text(), lt()[184]);
    EXPECT_EQ(opponents[13]->text(), lt()[146]);
    EXPECT_EQ(opponents[14]->text(), lt()[100]);
    EXPECT_EQ(opponents[33]->text(), "Category 9");
    const QList<QAction*> countries = window->PopupMenu1->actions();
    ASSERT_EQ(countries.size(), 14);
    EXPECT_EQ(countries[0]->text(), lt()[150]);
    EXPECT_EQ(countries[13]->text(), lt()[163]);
}

TEST_F(FilterWindow, InversionsAndEsc)
{
    // Every box starts checked, so one inversion clears all five.
    window->Inv1->trigger();
    for (QCheckBox* box : {window->CheckBoxWC, window->CheckBoxRT, window->CheckBoxIT,
                           window->CheckBoxPL, window->CheckBoxQ})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    window->Inv2->trigger();
    // The inversion flips each season box: box 0 was unchecked, box 1 checked.
    EXPECT_TRUE(window->SeasonCheckBoxes[0]->isChecked());
    EXPECT_FALSE(window->SeasonCheckBoxes[1]->isChecked());
    EXPECT_EQ(Filter(), MatchFilter::StartState()) << "only Apply writes the boxes";

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc sent to a child box must still hide the whole window.
    QApplication::sendEvent(window->SeasonCheckBoxes[2], &esc);
    EXPECT_FALSE(window->isVisible());
}

// On the real main window: the view follows the window, and the window follows every view.
class FilterWindowOnMain : public viewtest::ViewsTest
{
};

TEST_F(FilterWindowOnMain, ApplyRefiltersThePlayerViewWithoutAHistoryEntry)
{
    StartForm();
    TMainForm& f = *form;
    ShowPlayer(viewtest::kChen);
    ShowPlayer(viewtest::kAnn);
    // Kept after the two player views, to show that Apply adds no entry.
    const auto back = f.BackHistory;
    const int all = int(Column(core::ColPlayer1).size());

    // Cleared so the command runs; it must stay cleared, because the filter window is not modal.
    f.BusyFlag = false;
    f.Context().FiltersButtonClick();
    ASSERT_TRUE(f.Windows.Games()->isVisible());
    EXPECT_FALSE(f.Windows.Games()->isModal());
    EXPECT_FALSE(f.BusyFlag);
    EXPECT_TRUE(f.Windows.Games()->Panel1->isVisible());

    f.Windows.Games()->RadioButton2->setChecked(true); // her wins
    f.Windows.Games()->Button1->click();
    const QStringList winners = Column(core::ColPlayer1);
    EXPECT_LT(winners.size(), all);
    EXPECT_EQ(winners, QStringList(winners.size(), viewtest::kAnn));
    EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
    EXPECT_EQ(f.BackHistory, back) << "no history entry";

    // A code stepped and the window closed: the next view of the player uses it.
    f.Windows.Games()->SpeedButton2->click();
    f.Windows.Games()->SpeedButton2->click(); // Scotland
    f.Windows.Games()->hide();
    // The hidden window's stored code is used by the next player view, leaving a single opponent.
    f.ShowPlayerView(false);
    EXPECT_EQ(Column(core::ColPlayer2), QStringList{viewtest::kEd}) << "her win over a Scot";

    // Another view hides the filter panel; Apply there stores the controls and shows nothing.
    f.CurrentTourId = 10;
    // Re-reading the filter on the tour view must clear Refreshing, so Apply still writes the
    // filter while the view mode stays unchanged.
    f.ShowTourView();
    EXPECT_FALSE(f.Windows.Games()->Panel1->isVisible());
    EXPECT_FALSE(f.Windows.Games()->Refreshing);
    f.Windows.Games()->RadioButton1->setChecked(true);
    f.Windows.Games()->Button1->click();
    EXPECT_EQ(f.ViewMode, core::TourViewMode);
    EXPECT_TRUE(f.ActiveFilter.ResultAll);
}

// A pick whose follow-up fails before the view re-read the filter must not leave Apply dead.
TEST_F(FilterWindowOnMain, AFailedPickLeavesApplyWorking)
{
    StartForm();
    ShowPlayer(viewtest::kAnn);
    QFile settings(folder->SettingsFile());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The broken settings file makes the picker's later store of its size fail.
    settings.write("Windows Registry Editor Version 5.00\n\xff\xfe\n"); // no longer readable
    settings.close();

    // The picker dialog is answered by typing a name, refreshing the list and confirming.
    dialogs::AnswerNextDialog([](QDialog& dialog) {
        auto& picker = dynamic_cast<TPlayerForm&>(dialog);
        picker.PlayerComboBox->setEditText("chen");
        picker.RefreshPlayerList();
        picker.Button1Click();
    });
    dialogs::AnswerNext(dialogs::Answer::Ok); // the picker cannot store its size
    // The command throws after the focused player has changed; Refreshing must still end false, or
    // Apply would refuse to act.
    EXPECT_ANY_THROW(form->Commands.PlayerSpeedButtonClick());
    ASSERT_EQ(form->FocusedPlayer, viewtest::kChen) << "the pick went as far as the view";
    EXPECT_FALSE(form->Windows.Games()->Refreshing);
}

} // namespace
