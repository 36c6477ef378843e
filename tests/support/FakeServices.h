#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "services/Services.h"

#include <QStringList>
#include <QWidget>

namespace testsupport {

// The main window's services without a main window: plain state a test fills freely, a
// parent widget, connection strings of the test's choice and a log of the calls the
// window under test made ("ShowPlayerView(true)", "PushViewHistory(false)", ...).
// The shown match list is a data set on the main connection that the test opens.
class FakeServices : public services::Services
{
  public:
    // Loads the English language file of the source tree into the state.
    FakeServices();

    const services::MainWindowState& State() const override { return state; }
    QWidget* Window() override { return &window; }
    QString MainConnectionString() const override { return mainConnectionString; }
    QString UserConnectionString() const override { return userConnectionString; }
    // The connection of the shown match list, on mainConnectionString.
    db::Connection& MainConnection() override;
    db::DataSet& ShownMatches() override { return shownMatches; }
    void SeekSelectedMatch() override;
    void ShowPlayerView(bool resetFilters) override;
    void ShowTourView() override;
    void ShowHeadToHeadView() override;
    void PushViewHistory(bool forwardList) override;
    void SwitchSexExecute() override;
    void Detail2ButtonClick() override;
    void ShowTodayMatchOdds() override { calls << QStringLiteral("ShowTodayMatchOdds()"); }
    void ShowTodayMatchScoring() override { calls << QStringLiteral("ShowTodayMatchScoring()"); }
    void ReloadTodayMatchWindows() override
    {
        calls << QStringLiteral("ReloadTodayMatchWindows()");
    }
    void ShowLivePage() override { calls << QStringLiteral("ShowLivePage()"); }
    // Logs the call, then runs tourPicker, which plays the user (none: cancelled).
    void PickTour(bool showRoundFilter) override;
    void RunWithMainDatabaseClosed(const std::function<void()>& work) override;
    void ApplyNewRatings() override;
    void SetProgramDirectory() override {}

    // Points the shown match list at the main connection string and opens the SQL.
    void OpenShownMatches(const QString& sql);

    services::MainWindowState state;
    QWidget window;
    QString mainConnectionString;
    QString userConnectionString;
    int selectedRow = 1; // the grid row SeekSelectedMatch moves to
    std::function<void()> tourPicker;
    QStringList calls;

  private:
    services::MainWindowState& WritableState() override { return state; }

    db::Connection m_connection;
    db::DataSet shownMatches{&m_connection};
};

} // namespace testsupport
