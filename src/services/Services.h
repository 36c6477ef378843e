#pragma once

#include "services/MainWindowState.h"

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace db {
class Connection;
class DataSet;
} // namespace db
namespace platform {
class HttpClient;
}

namespace services {

// What the other windows use of the main window. TMainForm implements it; windows take it
// as their owner and never include the main window's header, so a test opens them on a
// small fake (tests/support/FakeServices.h).
class Services
{
  public:
    virtual ~Services() = default;

    // What the windows read of the main window. They change it only through the setters
    // below and the two scopes.
    virtual const MainWindowState& State() const = 0;

    // The parent of the windows opened from here.
    virtual QWidget* Window() = 0;

    // Windows open connections of their own with copies of these.
    virtual QString MainConnectionString() const = 0;
    virtual QString UserConnectionString() const = 0;
    // The main window's own connection to the main database. A window that is opened again
    // and again over a long list may share it: the view just shown left its statements
    // prepared and its pages read.
    virtual db::Connection& MainConnection() = 0;

    // The shown view's match list; grid row N is record N - 1.
    virtual db::DataSet& ShownMatches() = 0;
    // Moves ShownMatches() to the record of the grid's selected row.
    virtual void SeekSelectedMatch() = 0;

    // The three views and their history. A view brings the window back from the tray.
    virtual void ShowPlayerView(bool resetFilters) = 0;
    virtual void ShowTourView() = 0;
    virtual void ShowHeadToHeadView() = 0;
    virtual void PushViewHistory(bool forwardList) = 0;
    // Hides the shown view (after the options or an update changed what it shows).
    virtual void SwitchSexExecute() = 0;
    // Opens the head-to-head window of the current pair.
    virtual void Detail2ButtonClick() = 0;
    // Shows the tournament picker (with its round choice when asked) until it closes; what
    // it picked is left in the state's picker results (PickedTourId 0: cancelled).
    virtual void PickTour(bool showRoundFilter) = 0;

    // The odds, live-score and live-page windows of the whole run, which the today window
    // shows beside itself. The first two load the today context's match (TodayMatch) and
    // show; the reload loads it again into those of the two that are showing. A window not
    // made yet is left alone.
    virtual void ShowTodayMatchOdds() = 0;
    virtual void ShowTodayMatchScoring() = 0;
    virtual void ReloadTodayMatchWindows() = 0;
    // Shows the live page in front.
    virtual void ShowLivePage() = 0;

    // Runs `work` while no connection of the main window is open on the main database (the
    // compaction replaces the file): the shown view is hidden first, and the connection
    // opens again afterwards, also when `work` throws.
    virtual void RunWithMainDatabaseClosed(const std::function<void()>& work) = 0;

    virtual void ApplyNewRatings() = 0;
    virtual void SetProgramDirectory() = 0;

    // --- helpers over the state, the same for every implementation ---
    QString CountryName(const QString& code) const;
    void LoadFlagImage(QLabel* image, const QString& code) const;
    bool OpenUrl(const QString& url) const;
    // Fills the client's proxy from the settings copies; a bad port throws.
    void ApplyProxySettings(platform::HttpClient& client) const;
    QString LocalizeDecimalPoint(const QString& text) const;
    QColor TourRankColor(int category) const;
    static QString TourRankName(int category);
    // "id1-id2-idt-idr" of the current record of ShownMatches().
    QString CurrentMatchKey();
    // Entry n of the language table.
    const QString& Text(int n) const { return State().LanguageTable[n]; }

    // --- what a window may change ---
    // The player picker: the chosen name (empty: cancelled) and the filter the Player
    // command applies with it.
    void SetPickedPlayer(const QString& name) { WritableState().PickedPlayerName = name; }
    void SetPendingFilter(const core::MatchFilter& filter)
    {
        WritableState().PendingFilter = filter;
    }
    // The pair picker: both names, or both empty when cancelled.
    void SetPickedPair(const QString& first, const QString& second);
    // The tournament picker: the id is 0 (cancelled) until OK sets it with the rest; the
    // name follows the selected row.
    void ClearPickedTour() { WritableState().PickedTourId = 0; }
    void SetPickedTourName(const QString& name) { WritableState().PickedTourName = name; }
    void SetPickedTour(int tourId, int season, const QString& roundFilterSql,
                       const QString& roundFilterCaption);
    // The filter window changes the shown player view's filter.
    void SetActiveFilter(const core::MatchFilter& filter) { WritableState().ActiveFilter = filter; }
    // The player the next player view shows (the ranking list, the tournament details).
    void SetFocusedPlayer(const QString& name) { WritableState().FocusedPlayer = name; }
    // The today window hands a pair or a tournament to the view it shows next.
    void SetHeadToHeadPair(const QString& first, const QString& second)
    {
        WritableState().PairPlayer1 = first;
        WritableState().PairPlayer2 = second;
    }
    void SetCurrentTour(int tourId) { WritableState().CurrentTourId = tourId; }
    // What the today window leaves for the head-to-head window and its own next opening.
    void SetTodayContext(const core::TodayContext& context);

    // Sets BusyFlag for the life of the scope, also when the window throws.
    class BusyScope
    {
      public:
        explicit BusyScope(Services& main) : m_state(main.WritableState())
        {
            m_state.BusyFlag = true;
        }
        ~BusyScope() { m_state.BusyFlag = false; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        MainWindowState& m_state;
    };

    // Points NoteKey at another note for the life of the scope and puts the shown view's key
    // back afterwards, also when the notes editor throws.
    class NoteKeyScope
    {
      public:
        NoteKeyScope(Services& main, int key)
            : m_state(main.WritableState()), m_saved(m_state.NoteKey)
        {
            m_state.NoteKey = key;
        }
        ~NoteKeyScope() { m_state.NoteKey = m_saved; }
        NoteKeyScope(const NoteKeyScope&) = delete;
        NoteKeyScope& operator=(const NoteKeyScope&) = delete;

      private:
        MainWindowState& m_state;
        int m_saved;
    };

    // The whole state, beyond the setters and the scopes, for what implements these services
    // (the main window's parts, its options and updates): it derives a key of its own. A
    // window below gets none.
    class StateKey
    {
      protected:
        StateKey() = default;
    };
    MainWindowState& ChangeableState(const StateKey&) { return WritableState(); }

  private:
    // The state behind the setters and the scopes.
    virtual MainWindowState& WritableState() = 0;
};

} // namespace services
