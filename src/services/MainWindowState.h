#pragma once

#include "core/Language.h"
#include "core/MainSettings.h"
#include "core/TodayContext.h"
#include "core/ViewState.h"

#include <QPixmap>
#include <QString>

#include <array>

namespace services {

// What the pickers leave on the main window: an empty name or tournament id 0 means
// the user cancelled.
struct PickerResults
{
    QString PickedPlayerName; // player picker
    QString PickedPair1;      // pair picker
    QString PickedPair2;
    int PickedTourId = 0; // tournament picker
    int PickedSeason = 0; // first year of the season
    QString PickedTourName;
    QString RoundFilterSql;
    QString RoundFilterCaption;
};

// The card of the shown player view, as the detail window reads it: what the card shows,
// not its labels.
struct ShownPlayerCard
{
    QString Name;
    QString BirthDate; // "dd.mm.yyyy", or "N/A"
    QString Country;
    QString Rank; // rank_p, or "NR"
    QPixmap Flag;
    QString FlagHint; // the country's name
};

// The main window's public members that other windows read or write: the settings
// copies, the view state, the today context, the picker results and what start-up
// read. Plain data, so a test can fill it without a main window.
struct MainWindowState : core::MainSettings, core::ViewState, core::TodayContext, PickerResults
{
    QString ProgramVersion;
    QString ProgramFolder;
    QString HomePageUrl;
    QString SupportMailAddress;

    QString LanguageName;
    QString LanguageLetter;
    core::LanguageTable LanguageTable;

    QString DbVersion;
    QString DbDate;
    std::array<QString, 19> RoundNames; // index 0 is round id 1
    std::array<QString, 10> CategoryNames;
    ShownPlayerCard PlayerCard;               // filled by the player view
    std::array<ShownPlayerCard, 2> PairCards; // filled by the head-to-head view

    int DpiStep = 0;

    // On while a window opened by a main-window command is showing.
    bool BusyFlag = false;
    // On while the update runs for the update by mail.
    bool MailUpdateMode = false;
};

} // namespace services
