// The main window's view parts: building them, the window's layout around them, and the
// services and commands that the parts carry out.
#include "shell/Main.h"

#include "browser/Tour.h"
#include "core/MatchGridFill.h"
#include "journal/Bets.h"
#include "shell/ContextPanel.h"
#include "shell/MatchGridPanel.h"
#include "shell/MatchMenu.h"
#include "shell/MatchViews.h"
#include "shell/ViewHeader.h"
#include "shell/ViewHost.h"
#include "widgets/Dialogs.h"
#include "widgets/Display.h"
#include "widgets/StringGrid.h"

#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

// The host's callbacks go back into the window. HideContextPanel and ClearSearch read members only
// when called, so it is fine that m_context is created later. The creation order follows the
// references: the header before the grid panel, which takes its Label1; the grid panel before the
// context panel; and all of them before the views.
void TMainForm::CreateViewControls()
{
    QWidget* parent = centralWidget();
    m_viewHost = std::make_unique<shell::ViewHost>();
    shell::ViewHost& host = *m_viewHost;
    host.SetBoardsVisible = [this](bool visible) { Boards.SetVisible(visible); };
    host.ShowBoardCounts = [this](const core::BoardCounts* counts) { Boards.ShowCounts(counts); };
    host.ShowMatchCount = [this](int records) { Boards.ShowMatchCount(records); };
    host.FormResize = [this] { FormResize(); };
    host.HideContextPanel = [this] { m_context->Tool->hide(); };
    host.RestoreFromTray = [this] { Tray.N1Click(); };
    host.ClearSearch = [this] { Commands.SearchBuffer.clear(); };

    m_header = std::make_unique<shell::ViewHeader>(parent);
    m_gridPanel = std::make_unique<shell::MatchGridPanel>(parent, *this, Windows, host, ADODataSet3,
                                                          *m_header->Label1);
    m_context =
        std::make_unique<shell::ContextPanel>(parent, *this, Windows, *m_gridPanel, *m_header);
    m_menu = std::make_unique<shell::MatchMenu>(*this, Windows, *m_gridPanel);
    m_views = std::make_unique<shell::MatchViews>(*this, Windows, host, *m_header, *m_gridPanel,
                                                  *m_context);
}

void TMainForm::InstallContextWindows()
{
    m_context->ContextWindows = shell::ContextPanel::DefaultContextWindows(*this);
    Commands.TodayWindow = shell::CommandBar::DefaultTodayWindow(*this);
    // The bets window is opened with four "0" strings.
    Commands.BetsWindow = [this]() -> std::unique_ptr<QDialog> {
        return std::make_unique<TBetsForm>(*this, "0", "0", "0", "0");
    };
}

void TMainForm::FinishStartup()
{
    // The late windows are created before the context panel makes its icons.
    Windows.CreateLater(*this);
    m_context->MakeIcons();
}

void TMainForm::PrepareGrid()
{
    m_gridPanel->PrepareGrid();
}

void TMainForm::ApplyViewLanguage()
{
    m_context->ApplyLanguage();
    m_gridPanel->ApplyLanguage();
    m_header->ApplyLanguage();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// With DpiStep 0 (96 dpi, since it is logicalDpiX() / 120) the minimum is 792 × 575; with DpiStep
// 1 it is 972 × 575.
QSize TMainForm::MinimumWindowSize() const
{
    return {792 + 180 * DpiStep, 575};
}

void TMainForm::FormResize()
{
    // A resize can arrive before CreateViewControls has built the panels, and nothing can be
    // placed yet.
    if (!m_gridPanel)
        return; // still being built
    widgets::StringGrid* const Grid = m_gridPanel->Grid;
    QFrame* const IndicatorPanel = m_gridPanel->IndicatorPanel;
    QFrame* const Tool = m_context->Tool;
    const int d = DpiStep;
    // A resize from inside a resize event is not reliable on every window system; the
    // minimum size makes the window snap back by itself.
    if (minimumSize() != MinimumWindowSize())
        setMinimumSize(MinimumWindowSize());
    const int width = this->width();
    const int height = this->height();
    Commands.ToolPanel->resize(width, Commands.ToolPanel->height());

    Tool->move(Tool->x(), 71 + 17 * d);
    const bool gridShown = !Grid->isHidden();
    if (gridShown) {
        // The grid fills the width left beside the tool panel, and the indicator is placed just
        // right of it.
        const int gridWidth = width + IndicatorPanel->width() - 64 - 8 * d;
        IndicatorPanel->move(gridWidth + 9 - d, IndicatorPanel->y());

        // g is the grid's width above 779. The two name columns get 30% of it and column 2 gets
        // 40%; for example, with gridWidth 879 and DpiStep 0, g is 100, each name column is 157
        // and column 2 is 246.
        const int g = gridWidth - 779;
        const int nameWidth = int(0.3 * g + 127 - 20 * d);
        const int widths[core::MatchGridColumnCount] = {nameWidth,
                                                        nameWidth,
                                                        int(0.4 * g + 206 - 28 * d),
                                                        58 + 8 * d,
                                                        64 + 12 * d,
                                                        44 + 10 * d,
                                                        22 + 10 * d,
                                                        22 + 10 * d,
                                                        26 + 5 * d,
                                                        26 + 5 * d,
                                                        26 + 5 * d,
                                                        -1,
                                                        0,
                                                        0};
        // For example, with a height of 575 and DpiStep 0 the grid is 310 high; the tour view adds
        // 67, giving 377.
        int gridHeight = height - 265 - 55 * d;
        if (ViewMode == core::TourViewMode)
            gridHeight += 67 + 17 * d;
        Grid->setGeometry(Grid->x(), Grid->y(), gridWidth, gridHeight);
        const int records = ADODataSet1.Active() ? ADODataSet1.RecordCount() : 0;
        // Each row takes its height and a grid line; the header takes a row's room.
        const int rowsShown =
            (gridHeight - 2 * Grid->frameWidth()) / (Grid->DefaultRowHeight() + 1) - 1;
        for (int col = 0; col < core::MatchGridColumnCount; ++col) {
            int colWidth = widths[col];
            // The widening applies only when every record fits in the rows shown.
            if (col == core::ColTour && records <= rowsShown)
                colWidth += 17 + 2 * d; // no scroll bar takes the room
            Grid->SetColWidths(col, colWidth);
        }
        // The boards row is centred around the middle of the window and sits near its bottom.
        Boards.PlaceRow(width / 2 - 387, height - 114 - 14 * d);
    }

    // The context panel is kept 8 pixels from the right edge, Panel1 follows its left edge, and
    // the match count board is right-aligned the same way.
    Tool->move(width - Tool->width() - 8, Tool->y());
    m_gridPanel->Panel1->move(Tool->x(), m_gridPanel->Panel1->y());
    Boards.MatchCountBoard->move(width - Boards.MatchCountBoard->width() - 8, 113 + 27 * d);
    // The indicator is shown only with the grid and sits 4 pixels below the grid's top.
    IndicatorPanel->setVisible(gridShown);
    IndicatorPanel->move(IndicatorPanel->x(), Grid->y() + 4);
}

void TMainForm::ShowPlayerView(bool resetFilters)
{
    // The flag is passed on unchanged: false keeps the current filters.
    m_views->ShowPlayerView(resetFilters);
}

void TMainForm::ShowTourView()
{
    m_views->ShowTourView();
}

void TMainForm::ShowHeadToHeadView()
{
    m_views->ShowHeadToHeadView();
}

void TMainForm::SeekSelectedMatch()
{
    m_gridPanel->SeekSelectedMatch();
}

void TMainForm::PushViewHistory(bool forwardList)
{
    m_context->PushViewHistory(forwardList);
}

// Hides the shown view while the data under it may change (the update dialogs call
// it); the view state and the history stay, so Back or a new view shows it again.
void TMainForm::SwitchSexExecute()
{
    ResetListPosition();
    HideShownView();
}

QString TMainForm::MainConnectionString() const
{
    return ADOConnection1.ConnectionString();
}

QString TMainForm::UserConnectionString() const
{
    return DataADOConnection.ConnectionString();
}

void TMainForm::Detail2ButtonClick()
{
    m_context->Detail2ButtonClick();
}

// Without BusyFlag of its own: the window that asks holds it.
void TMainForm::PickTour(bool showRoundFilter)
{
    TTourForm form(*this, showRoundFilter);
    dialogs::Exec(&form);
}
