/*
 * Builds the meetings grid and the hidden frames panel on the tab's panel, then lets Fill load
 * every record of the main window's shown matches into grid rows and into the totals of the
 * Matches and Frames boards. Drawing and selection both go through grid callbacks that call back
 * into this object. GridDrawCell asks CellLook for each cell's look, and GridSelectCell shows the
 * chosen row's frame list. CellLook reads the pair names that Fill stores, so name colours follow
 * the last Fill. FrameScoreLists is indexed by grid row and is rebuilt on each Fill.
 */
#include "headtohead/MeetingsTab.h"

#include "core/ListedName.h"
#include "core/MatchRecordReader.h"
#include "core/Meetings.h"
#include "platform/db/DataSet.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/Display.h"
#include "widgets/ShownText.h"

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPainter>
#include <QScopeGuard>

namespace headtohead {

namespace {

const QColor kFramesBoardColor{255, 215, 0};

} // namespace

using widgets::ColorFromSetting;

MeetingsTab::MeetingsTab(QWidget* parentPanel2, services::Services& main)
    : QObject(parentPanel2), m_main(main), m_panel(parentPanel2)
{
    // DpiStep scales the heights: with s = 1 the grid is 199 pixels high and each row is 23.
    const int s = main.State().DpiStep;
    Grid = new widgets::StringGrid(parentPanel2);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setGeometry(6, 5, 753, 190 + 9 * s);
    Grid->SetColCount(core::MeetingColumns);
    Grid->SetFixedRows(0);
    Grid->SetRowCount(1);
    Grid->SetDefaultRowHeight(16 + 7 * s);
    Grid->SetRowSelect(true);
    Grid->SetColSizing(true);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->UseSmallFace();
    // Both callbacks capture this, so the grid calls back into the tab while it paints a cell or
    // changes its selection.
    Grid->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect,
                              bool selected) { GridDrawCell(painter, col, row, rect, selected); };
    Grid->OnSelectCell = [this](int col, int row, bool& canSelect) {
        GridSelectCell(col, row, canSelect);
    };

    FramesPanel = new QFrame(parentPanel2);
    FramesPanel->setObjectName(QStringLiteral("FramesPanel"));
    FramesPanel->setGeometry(240, 208, 273, 97);
    FramesPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The panel stays hidden until a selected row brings a non-empty frame list.
    FramesPanel->hide();
    FramesLabel = new QLabel(FramesPanel);
    FramesLabel->setObjectName(QStringLiteral("FramesLabel"));
    // The label takes the panel's contents rect once, at construction.
    FramesLabel->setGeometry(FramesPanel->contentsRect());
    FramesLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FramesLabel->setWordWrap(true);
}

void MeetingsTab::Fill(const QString& pair1, const QString& pair2)
{
    m_pair1 = pair1;
    m_pair2 = pair2;
    const services::MainWindowState& state = m_main.State();

    core::MeetingBoards boards;
    QList<core::MeetingRow> rows;
    db::DataSet& shown = m_main.ShownMatches();
    // An inactive or empty data set leaves rows empty, so the grid keeps one blank row and the
    // boards show an untouched MeetingBoards.
    if (shown.Active() && shown.RecordCount() > 0) {
        // The main window's list stays on the user's record, also when a record fails.
        const int kept = shown.RecNo();
        // The guard puts the record number back on every exit, including an exception thrown while
        // a record is read.
        const auto restore = qScopeGuard([&shown, kept] { shown.SetRecNo(kept); });
        const core::MatchRecordReader reader(shown);
        rows.reserve(shown.RecordCount());
        shown.First();
        // The loop runs RecordCount times and does not test for the end of data. AddMeeting gets
        // the same boards each time, so the totals add up over all records.
        for (int i = 0; i < shown.RecordCount(); ++i, shown.Next())
            rows.append(core::AddMeeting(reader.ReadOrZero(), pair1, boards));
    }

    Grid->BeginUpdate();
    Grid->SetRowCount(qMax(1, int(rows.size())));
    // The list is sized to RowCount and not to rows.size(), so with no meetings it still holds one
    // empty entry and index r stays aligned with grid row r.
    FrameScoreLists = QStringList(Grid->RowCount());
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < core::MeetingColumns; ++c)
            Grid->SetCells(c, r, rows[r].Cells[c]);
        FrameScoreLists[r] = rows[r].FrameScoreList;
    }
    // The widths depend on the row count as well as on DpiStep.
    const auto widths = core::MeetingColumnWidths(state.DpiStep, int(rows.size()));
    for (int c = 0; c < core::MeetingColumns; ++c)
        Grid->SetColWidths(c, widths[c]);
    Grid->EndUpdate();

    const int s = state.DpiStep;
    // Each call creates both boards anew on m_panel. With s = 1 they stand at 400,400 and 494,400.
    MatchesBoard =
        new widgets::TBoard(m_panel, 310 + 90 * s, 340 + 60 * s, ColorFromSetting(state.AllCol),
                            QStringLiteral("Matches"), 3, true);
    FramesBoard = new widgets::TBoard(m_panel, 396 + 98 * s, 340 + 60 * s, kFramesBoardColor,
                                      QStringLiteral("Frames"), 3, true);
    MatchesBoard->setVisible(true);
    FramesBoard->setVisible(true);
    MatchesBoard->SetValue(boards.Matches1, boards.Matches2);
    FramesBoard->SetValue(boards.Frames1, boards.Frames2);
}

widgets::GridCellLook MeetingsTab::CellLook(int col, int row, bool selected) const
{
    const services::MainWindowState& state = m_main.State();
    widgets::GridCellLook look;
    look.Text = Grid->Cells(col, row);
    const QString& t = look.Text;
    look.Fill = Qt::white;
    if (!t.isEmpty()) {
        for (int i = 0; i < int(state.RoundNames.size()); ++i) {
            // The loop has no break, so when a round name repeats, the last matching colour stays.
            if (t == state.RoundNames[i])
                look.Fill = ColorFromSetting(state.RoundColors[i]);
        }
        // A name is coloured only where the meeting had a frame difference.
        const bool decided = Grid->Cells(core::MeetFrameDiff, row) != QLatin1String("0");
        // pair1 is tested first, so a name that matches both pair names takes Pla1Col. Either pair
        // colour replaces a round colour.
        if (decided && core::IsListedName(t, m_pair1))
            look.Fill = ColorFromSetting(state.Pla1Col);
        else if (decided && core::IsListedName(t, m_pair2))
            look.Fill = ColorFromSetting(state.Pla2Col);
    }
    // The tour and date cells lose their trailing marker here, and the marker may set the fill.
    // The tour colour comes from the main window's category colours.
    if (col == core::MeetTour)
        widgets::TakeCategoryMarker(look, [this](int c) { return m_main.TourRankColor(c); });
    else if (col == core::MeetDate)
        widgets::TakeDateMarker(look);
    const QColor cursor = ColorFromSetting(state.CursorCol);
    // This runs after every other fill, so a selected cell under the contrasting cursor shows the
    // cursor colour whatever its content.
    if (selected && state.ContrCursor) {
        look.Fill = cursor;
        look.TextColor = Qt::white;
    }
    if (selected)
        look.Outline = cursor;
    look.RightEdge = Grid->palette().color(QPalette::Button);
    return look;
}

void MeetingsTab::GridDrawCell(QPainter& painter, int col, int row, const QRect& rect,
                               bool selected) const
{
    Grid->PaintLook(painter, rect, CellLook(col, row, selected));
}

void MeetingsTab::GridSelectCell(int /*col*/, int row, bool& /*canSelect*/)
{
    // QStringList::value gives an empty string for a row outside the list, which hides the panel.
    widgets::SetShownText(FramesLabel, FrameScoreLists.value(row));
    // Visibility follows the label's text as SetShownText left it. canSelect is never written, so
    // the grid's own choice stands.
    FramesPanel->setVisible(!FramesLabel->text().isEmpty());
}

} // namespace headtohead
