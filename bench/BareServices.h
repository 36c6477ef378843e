/*
 * Implements services::Services for timed windows opened without the main window's view. The state
 * and the window come from members, the main connection string is the one given to the
 * constructor, and the user connection string is always empty. The view actions do nothing, and
 * the two view getters throw std::logic_error.
 */
#pragma once

#include "services/Services.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>

namespace bench {

// The main window as a timed window that opens without one sees it: its state and, at most,
// a connection string; no view, no other windows.
class BareServices : public services::Services
{
  public:
    explicit BareServices(QString connection = QString()) : m_connection(std::move(connection)) {}

    const services::MainWindowState& State() const override { return state; }
    QWidget* Window() override { return &m_window; }
    QString MainConnectionString() const override { return m_connection; }
    QString UserConnectionString() const override { return QString(); }
    // A window that asks for the main connection or the shown matches throws here, so such windows
    // cannot be run on these services.
    db::Connection& MainConnection() override { throw std::logic_error("no view"); }
    db::DataSet& ShownMatches() override { throw std::logic_error("no view"); }
    void SeekSelectedMatch() override {}
    void ShowPlayerView(bool) override {}
    void ShowTourView() override {}
    void ShowHeadToHeadView() override {}
    void PushViewHistory(bool) override {}
    void SwitchSexExecute() override {}
    void Detail2ButtonClick() override {}
    void PickTour(bool) override {}
    void ShowTodayMatchOdds() override {}
    void ShowTodayMatchScoring() override {}
    void ReloadTodayMatchWindows() override {}
    void ShowLivePage() override {}
    // There is no main database open here, so the work runs at once.
    void RunWithMainDatabaseClosed(const std::function<void()>& work) override { work(); }
    void ApplyNewRatings() override {}
    void SetProgramDirectory() override {}

    // Public so that a bench can set the state before opening a window; WritableState hands out
    // the same object.
    services::MainWindowState state;

  private:
    services::MainWindowState& WritableState() override { return state; }

    QString m_connection;
    // The widget returned by Window(), which lives as long as these services.
    QWidget m_window;
};

} // namespace bench
