#pragma once

namespace db {
class DataSet;
}

namespace services {
class Services;
struct MainWindowState;
} // namespace services

namespace shell {

class ContextPanel;
class MatchGridPanel;
class ViewHeader;
struct ViewHost;
class WholeRunWindows;

// The three match views: one player, one tournament, two players. Each writes the header,
// opens the shown list, fills the grid and lays out the context panel; each shows nothing
// when its precondition fails.
class MatchViews
{
  public:
    MatchViews(services::Services& main, const WholeRunWindows& windows, const ViewHost& host,
               ViewHeader& header, MatchGridPanel& grid, ContextPanel& context);

    void ShowPlayerView(bool resetFilters);
    void ShowTourView();
    void ShowHeadToHeadView();

  private:
    services::MainWindowState& m_state;
    const WholeRunWindows& m_windows;
    const ViewHost& m_host;
    ViewHeader& m_header;
    MatchGridPanel& m_grid;
    ContextPanel& m_context;
    db::DataSet& ADODataSet1; // the shown list
};

} // namespace shell
