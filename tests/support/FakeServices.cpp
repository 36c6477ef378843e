/*
 * Stands in for the main window's services. Most actions only append their call text to `calls`.
 * PushViewHistory also runs the state's own history push, PickTour clears the last pick and hands
 * control to tourPicker, and RunWithMainDatabaseClosed closes the match list and its connection
 * before the work runs. OpenShownMatches and MainConnection both keep the private connection on
 * mainConnectionString.
 */
#include "support/FakeServices.h"

namespace testsupport {

FakeServices::FakeServices()
{
    state.LanguageTable.Load(QStringLiteral(TORVALE_SOURCE_DIR "/resources/lang/English.lng"));
    state.LanguageLetter = QStringLiteral("e");
}

void FakeServices::SeekSelectedMatch()
{
    // Rows count from 1, so selectedRow 1 stays on the first record and 3 takes two Next calls; a
    // row past the end stops at Eof without failing.
    shownMatches.First();
    for (int i = 1; i < selectedRow && !shownMatches.Eof(); ++i)
        shownMatches.Next();
}

void FakeServices::ShowPlayerView(bool resetFilters)
{
    calls << QStringLiteral("ShowPlayerView(%1)").arg(resetFilters ? "true" : "false");
}

void FakeServices::ShowTourView()
{
    calls << QStringLiteral("ShowTourView()");
}

void FakeServices::ShowHeadToHeadView()
{
    calls << QStringLiteral("ShowHeadToHeadView()");
}

void FakeServices::PushViewHistory(bool forwardList)
{
    state.core::ViewState::PushViewHistory(forwardList);
    calls << QStringLiteral("PushViewHistory(%1)").arg(forwardList ? "true" : "false");
}

void FakeServices::SwitchSexExecute()
{
    calls << QStringLiteral("SwitchSexExecute()");
}

void FakeServices::Detail2ButtonClick()
{
    calls << QStringLiteral("Detail2ButtonClick()");
}

void FakeServices::PickTour(bool showRoundFilter)
{
    calls << QStringLiteral("PickTour(%1)").arg(showRoundFilter ? "true" : "false");
    ClearPickedTour();
    if (tourPicker)
        tourPicker();
}

void FakeServices::RunWithMainDatabaseClosed(const std::function<void()>& work)
{
    calls << QStringLiteral("RunWithMainDatabaseClosed()");
    // The data set is closed before the connection it reads through; nothing here reopens either
    // after the work.
    shownMatches.Close();
    m_connection.Close();
    work();
}

void FakeServices::ApplyNewRatings()
{
    calls << QStringLiteral("ApplyNewRatings()");
}

db::Connection& FakeServices::MainConnection()
{
    if (m_connection.ConnectionString() != mainConnectionString)
        m_connection.SetConnectionString(mainConnectionString);
    return m_connection;
}

void FakeServices::OpenShownMatches(const QString& sql)
{
    m_connection.SetConnectionString(mainConnectionString);
    shownMatches.SetCommandText(sql);
    shownMatches.Open();
}

} // namespace testsupport
