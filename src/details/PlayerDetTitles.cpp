// The titles page of the player-detail window: the titles and the World Championship record
// of the pass the constructor made, in two owner-drawn grids.
#include "details/PlayerDet.h"

#include "core/ShownText.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/Flags.h"
#include "widgets/Labels.h"
#include "widgets/StringGrid.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

// Cyan fills the header row of both grids, gold the season column of the championship grid, and
// crimson any championship cell whose text equals core::kChampionshipWon.
const QColor kHeaderColor(0, 206, 209);
const QColor kSeasonColor(255, 215, 0);
const QColor kWonColor(220, 20, 60);

// With the contrasting cursor on, a selected cell is the cursor's colour under white text.
void ContrastCursor(const core::MainSettings& settings, bool selected, QColor& fill, QColor& ink)
{
    // Leaves fill and ink untouched unless the cell is selected and the contrasting-cursor setting
    // is on, so callers set their normal colours first and call this last.
    if (!selected || !settings.ContrCursor)
        return;
    fill = widgets::ColorFromSetting(settings.CursorCol);
    ink = Qt::white;
}

void DrawSelectionFrame(QPainter& painter, const QRect& rect, const QColor& color)
{
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and taller than its size, so shrinking by
    // one keeps the frame inside the cell.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace

void TPlayerDetForm::CreateTitlesTab()
{
    TitLabel = widgets::PlacedLabel(TabSheet3, "TitLabel", QPoint(4, 3), true);
    WCLabel = widgets::PlacedLabel(TabSheet3, "WCLabel", QPoint(518, 3), true);

    // Shared setup for both grids: one fixed header row, whole-row selection and no horizontal
    // scroll bar. TabSheet3 is the parent and owns them.
    auto makeGrid = [this](const char* name, const QRect& geometry, int cols) {
        auto* grid = new widgets::StringGrid(TabSheet3);
        grid->setObjectName(name);
        grid->setGeometry(geometry);
        grid->SetColCount(cols);
        grid->SetFixedRows(1);
        grid->SetRowSelect(true);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The column widths are made for a small 8-point face.
        QFont font = grid->font();
        font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Nimbus Sans")});
        // A pixel size stays the same on every screen, which the DpiStep-based widths below rely
        // on.
        font.setPixelSize(11);
        grid->setFont(font);
        return grid;
    };
    Grid = makeGrid("Grid", QRect(4, 20, 509, 363), 4);
    // Only the titles grid lets the user drag its column widths.
    Grid->SetColSizing(true);
    // The grids paint each cell through OnDrawCell, so these handlers decide every colour and text
    // position.
    Grid->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect,
                              bool selected) { GridDrawCell(painter, col, row, rect, selected); };
    WCGrid = makeGrid("WCGrid", QRect(518, 20, 152, 363), 2);
    WCGrid->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect,
                                bool selected) {
        WCGridDrawCell(painter, col, row, rect, selected);
    };
}

void TPlayerDetForm::SizeGrids()
{
    // Row height grows 4 pixels per DpiStep: step 0 gives 19, step 2 gives 27.
    const int d = m_main.State().DpiStep;
    Grid->SetDefaultRowHeight(d * 4 + 19);
    WCGrid->SetDefaultRowHeight(d * 4 + 19);
    // The championship grid loses 8 pixels per step from its current height (363 at step 2 becomes
    // 347). Each call shrinks it again, and the titles grid then copies that height so both
    // bottoms line up.
    WCGrid->resize(WCGrid->width(), WCGrid->height() - d * 8);
    Grid->resize(Grid->width(), WCGrid->height());
}

// The titles and the championship record of the pass the constructor made.
void TPlayerDetForm::ShowTitles()
{
    // The page's controls are created here, so this must run once per window: a second call would
    // lay a new pair of grids and labels over the first.
    CreateTitlesTab();
    SizeGrids();
    Grid->BeginUpdate();
    // One row per title plus the header; with no titles only the header row is left.
    Grid->SetRowCount(int(Record.Titles.size()) + 1);
    for (int i = 0; i < int(Record.Titles.size()); ++i) {
        const core::TitleRow& title = Record.Titles[size_t(i)];
        Grid->SetCells(0, i + 1, title.TourName);
        Grid->SetCells(1, i + 1, title.TourCountry);
        Grid->SetCells(2, i + 1, title.TourStart.toString(QStringLiteral("dd.MM.yyyy")));
        Grid->SetCells(3, i + 1,
                       title.Opponent + QStringLiteral(" (") + title.OpponentCountry + ')');
    }
    Grid->EndUpdate();

    const int seasons = int(Record.Championships.size());
    WCGrid->BeginUpdate();
    WCGrid->SetRowCount(seasons + 1);
    // Rows run newest first. With 3 seasons, row 1 shows index 2 and row 3 shows index 0, and the
    // season name is taken from the same index as the result.
    for (int r = 1; r <= seasons; ++r) {
        WCGrid->SetCells(0, r, core::ChampionshipSeasonName(seasons - r));
        WCGrid->SetCells(1, r, Record.Championships[size_t(seasons - r)]);
    }
    WCGrid->EndUpdate();

    const services::Services& m = m_main;
    const int d = m.State().DpiStep;
    WCLabel->setText(m.Text(449));
    WCLabel->adjustSize();
    TitLabel->setText(m.Text(450) + ':');
    TitLabel->adjustSize();

    WCGrid->SetColWidths(0, d * 10 + 50);
    WCGrid->SetColWidths(1, d * 20 + 80);
    WCGrid->SetCells(0, 0, m.Text(390));
    WCGrid->SetCells(1, 0, m.Text(89));
    // Room for the scroll bar once the titles need it.
    const int last = Grid->RowCount() < 14 ? d * 40 + 150 : d * 40 + 133;
    // A date takes at least its width in the grid's face.
    const int date = QFontMetrics(Grid->font()).horizontalAdvance(QStringLiteral("00.00.0000"));
    const int widths[] = {d * 57 + 232, d * 10 + 60, std::max(d * 10 + 60, date + 6), last};
    // Language-text numbers of the four column headers, in column order.
    const int headers[] = {394, 312, 88, 392};
    for (int col = 0; col < 4; ++col) {
        Grid->SetColWidths(col, widths[col]);
        Grid->SetCells(col, 0, m.Text(headers[col]));
    }
}

void TPlayerDetForm::GridDrawCell(QPainter& painter, int col, int row, const QRect& rect,
                                  bool selected)
{
    const services::MainWindowState& s = m_main.State();
    const QString text = Grid->Cells(col, row);
    QColor fill = row == 0 ? kHeaderColor : QColor(Qt::white);
    // Only rows backed by a title are tinted. A tour category outside 0..3 leaves the name cell
    // white.
    if (col == 0 && row > 0 && row <= int(Record.Titles.size())) {
        const int category = Record.Titles[size_t(row - 1)].Category;
        if (category >= 0 && category <= 3)
            fill = m_main.TourRankColor(category);
    }
    // The frame colour is read before ContrastCursor can replace fill, so the frame always has the
    // cursor colour.
    const QColor cursor = widgets::ColorFromSetting(s.CursorCol);
    QColor ink = Qt::black;
    ContrastCursor(s, selected, fill, ink);
    painter.fillRect(rect, fill);
    int indent = 2;
    // Country cells draw the flag at the left, 2 pixels per DpiStep plus 1 down, and start the
    // text at 30 pixels so it clears the flag.
    if (col == 1 && row > 0 && !text.isEmpty()) {
        painter.drawPixmap(rect.left() + 2, rect.top() + s.DpiStep * 2 + 1,
                           widgets::FlagPixmap(text));
        indent = 30;
    }
    painter.setPen(ink);
    painter.drawText(rect.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     core::CutToWidth(text, rect.width() - indent));
    if (selected)
        DrawSelectionFrame(painter, rect, cursor);
}

void TPlayerDetForm::WCGridDrawCell(QPainter& painter, int col, int row, const QRect& rect,
                                    bool selected)
{
    const services::MainWindowState& s = m_main.State();
    const QString text = WCGrid->Cells(col, row);
    QColor fill = Qt::white;
    // The fills override one another in order: a matching round name (the last match wins), then
    // the season column, then the header row, then a won result, and last the contrasting cursor.
    for (size_t i = 0; i < s.RoundNames.size(); ++i) {
        if (text == s.RoundNames[i])
            fill = widgets::ColorFromSetting(s.RoundColors[i]);
    }
    if (col == 0)
        fill = kSeasonColor;
    if (row == 0)
        fill = kHeaderColor;
    const bool won = text == core::kChampionshipWon;
    if (won)
        fill = kWonColor;
    QColor ink = Qt::black;
    ContrastCursor(s, selected, fill, ink);
    painter.fillRect(rect, fill);
    QFont font = painter.font();
    // White bold is applied after ContrastCursor, so a won cell keeps white bold text whether or
    // not it is selected.
    if (won) {
        ink = Qt::white;
        font.setBold(true);
    }
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(rect, Qt::AlignCenter, core::CutToWidth(text, rect.width()));
    if (selected)
        DrawSelectionFrame(painter, rect, widgets::ColorFromSetting(s.CursorCol));
}
