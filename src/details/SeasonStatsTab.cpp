/*
 * Shows one player's results per season as a grid with a horizontal bar chart beside it.
 * SeasonStatsTab keeps its own copy of the matches and the player's name. The constructor, and
 * each later combo choice, counts them again for the chosen kind, refills and resizes the grid,
 * and passes the won/lost series to the chart. SeasonBarChart owns a chart with one bar series of
 * two sets and hidden axes, and paints the season names itself, rotated, at the left. The chart's
 * place is worked out again from the grid's right edge after every count and every resize.
 */
#include "details/SeasonStatsTab.h"

#include "platform/Clock.h"
#include "services/Services.h"
#include "widgets/ShownComboBox.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QComboBox>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QValueAxis>

#include <algorithm>
#include <numeric>
#include <vector>

namespace details {

namespace {

// The kind names are consecutive language texts from 551. The combo's index is cast to
// SeasonStatKind, so their order must match that enum.
constexpr int kFirstKindText = 551;
constexpr int kTotalText = 574;
// The chart's preferred width, used by sizeHint; the minimum width bounds both the tab's minimum
// size and LayOutChart.
constexpr int kChartWidth = 241;
constexpr int kChartMinWidth = 190;

// A bar filled with a gradient along its length, as the chart's bars have always looked.
QBrush BarBrush(const QColor& color)
{
    // In object-bounding mode, 0 to 1 spans each bar's own box, so every bar runs from darker at
    // its base to lighter at its end.
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, color.darker(150));
    gradient.setColorAt(1, color.lighter(130));
    return gradient;
}

} // namespace

// Made on its own chart, as setChart() would leave the view's default chart behind.
SeasonBarChart::SeasonBarChart(QWidget* parent) : QChartView(new QChart, parent)
{
    QChart* chart = this->chart();
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(24, 4, 12, 4)); // room for the season names at the left
    QLinearGradient background(1, 0, 0, 0);    // right to left
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, QColor(187, 187, 255));
    chart->setBackgroundBrush(background);

    m_won = new QBarSet(QString());
    m_won->setBrush(BarBrush(QColor(0, 128, 0)));
    m_lost = new QBarSet(QString());
    m_lost->setBrush(BarBrush(QColor(255, 0, 0)));
    for (QBarSet* set : {m_won, m_lost}) {
        // A zero-width pen draws a cosmetic one-pixel outline.
        set->setPen(QPen(Qt::black, 0));
        set->setLabelColor(Qt::black);
    }
    m_bars = new QHorizontalBarSeries;
    // The first set is drawn lowest in each pair; won stands above lost.
    m_bars->append(m_lost);
    m_bars->append(m_won);
    m_bars->setBarWidth(0.8);
    m_bars->setLabelsVisible(true);
    m_bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    m_bars->setLabelsFormat(QStringLiteral("@value"));
    chart->addSeries(m_bars);

    auto* seasons = new QBarCategoryAxis;
    auto* values = new QValueAxis;
    chart->addAxis(seasons, Qt::AlignLeft);
    chart->addAxis(values, Qt::AlignBottom);
    m_bars->attachAxis(seasons);
    m_bars->attachAxis(values);
    // The hidden axes still map values to positions: the value axis sets the bar length, and the
    // category axis places the rotated names.
    seasons->setVisible(false);
    values->setVisible(false);

    setRenderHint(QPainter::Antialiasing);
    setFrameStyle(QFrame::NoFrame);
}

void SeasonBarChart::SetSeries(const core::SeasonChartSeries& series)
{
    m_series = series;
    QList<qreal> won, lost;
    // Starting at 1 keeps the range from being zero when every count is 0, which gives 0 to 1.25.
    // Won 8 and lost 12 give 0 to 15.
    qint64 highest = 1;
    // The loop runs over won's length, so lost must have at least as many entries.
    for (std::size_t i = 0; i < series.won.size(); ++i) {
        won.append(qreal(series.won[i]));
        lost.append(qreal(series.lost[i]));
        highest = std::max({highest, series.won[i], series.lost[i]});
    }
    m_won->remove(0, m_won->count());
    m_lost->remove(0, m_lost->count());
    m_won->append(won);
    m_lost->append(lost);
    // The category axis is the one vertical axis added in the constructor, which the cast relies
    // on.
    auto* seasons = static_cast<QBarCategoryAxis*>(chart()->axes(Qt::Vertical).value(0));
    seasons->setCategories(series.seasons);
    // Room beyond the longest bar for its value.
    auto* values = static_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).value(0));
    values->setRange(0, highest * 1.25);
}

void SeasonBarChart::drawForeground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawForeground(painter, rect);
    painter->save();
    QFont font = painter->font();
    font.setPointSize(8);
    painter->setFont(font);
    painter->setPen(Qt::black);
    const int height = painter->fontMetrics().height();
    for (int i = 0; i < m_series.seasons.size(); ++i) {
        // The position of value 0 in category i gives that season's vertical centre.
        const QPointF at = chart()->mapToPosition(QPointF(0, i), m_bars);
        painter->save();
        // The origin moves 5 pixels inside the chart's left edge. The 100-pixel text box is
        // centred on it and, after rotation, runs upwards through the season's centre.
        painter->translate(chart()->pos().x() + 5, at.y());
        painter->rotate(-90); // the text runs upwards
        painter->drawText(QRectF(-50, 0, 100, height), Qt::AlignHCenter | Qt::AlignTop,
                          m_series.seasons[i]);
        painter->restore();
    }
    painter->restore();
}

SeasonStatsTab::SeasonStatsTab(const services::Services& owner, core::PlayerMatchList matches,
                               QString playerName, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_matches(std::move(matches)),
      m_playerName(std::move(playerName)), m_dpiStep(owner.State().DpiStep)
{
    setObjectName("SeasonStatsTab");
    CreateControls();
    // Counts once here so the grid and chart are filled before the tab is first shown.
    ComboBox1Change();
}

void SeasonStatsTab::CreateControls()
{
    const int d = m_dpiStep;
    Label20 = new QLabel(m_owner.Text(550), this);
    Label20->setObjectName("Label20");
    QFont bold = Label20->font();
    bold.setBold(true);
    Label20->setFont(bold);
    Label20->move(4, 0);
    Label20->adjustSize();

    ComboBox1 = new widgets::ShownComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    for (int i = 0; i < core::SeasonStatKindCount; ++i)
        ComboBox1->addItem(m_owner.Text(kFirstKindText + i));
    ComboBox1->setMaxVisibleItems(10);
    ComboBox1->setGeometry(4, Label20->geometry().bottom() + 2, 233, 22);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });

    MainGrid = new widgets::StringGrid(this);
    MainGrid->setObjectName("MainGrid");
    MainGrid->SetColCount(6);
    MainGrid->SetRowCount(2);
    MainGrid->SetFixedRows(1);
    MainGrid->SetRowSelect(true);
    // Step 0 gives 18-pixel rows, and any other step 19 plus 4 per step: 23 at step 1.
    MainGrid->SetDefaultRowHeight(d != 0 ? d * 4 + 19 : 18);
    MainGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MainGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MainGrid->setFocusPolicy(Qt::ClickFocus);
    // The season column is fixed: it looks like the header and is never highlighted.
    MainGrid->OnDrawCell = [grid = MainGrid](QPainter& painter, int col, int row, const QRect& rect,
                                             bool selected) {
        const QPalette& palette = grid->palette();
        QPalette::ColorRole fill = QPalette::Base;
        QPalette::ColorRole text = QPalette::Text;
        if (row == 0 || col == 0) {
            fill = QPalette::Button;
            text = QPalette::ButtonText;
        } else if (selected) {
            fill = QPalette::Highlight;
            text = QPalette::HighlightedText;
        }
        painter.fillRect(rect, palette.color(fill));
        painter.setPen(palette.color(text));
        grid->DrawCellText(painter, rect, grid->Cells(col, row));
    };

    Chart1 = new SeasonBarChart(this);
    Chart1->setObjectName("Chart1");
}

void SeasonStatsTab::ComboBox1Change()
{
    // With no current item the index is -1; it is clamped to the first kind.
    const int item = std::max(0, ComboBox1->currentIndex());
    const auto kind = static_cast<core::SeasonStatKind>(item);
    const core::SeasonStatsTable table =
        core::CountSeasonStats(m_matches, m_playerName, kind, platform::Clock::Today());
    const std::vector<QStringList> rows = core::SeasonStatsGrid(table, m_owner.Text(kTotalText));

    // Columns by category or by round, as wide as they have always been, or as their widest
    // text needs in the grid's font.
    const int d = m_dpiStep;
    // A six-column table is laid out by round; any other is laid out by category. At step 0 the
    // first column is 50 and the others 60 (by round) or 72 (by category), widened to the widest
    // shown text plus 6.
    const bool byRound = table.Columns() == 6;
    // The header row decides the column count, so rows must never be empty.
    const int cols = int(rows[0].size());
    std::vector<int> widths(cols, byRound ? d * 13 + 60 : d * 16 + 72);
    widths[0] = byRound ? d * 19 + 50 : d * 18 + 50;
    const QFontMetrics metrics = MainGrid->fontMetrics();
    for (const QStringList& row : rows)
        for (int col = 0; col < cols; ++col)
            widths[col] = std::max(
                widths[col], metrics.horizontalAdvance(widgets::Shown(MainGrid, row[col])) + 6);

    MainGrid->BeginUpdate();
    MainGrid->SetColCount(cols);
    MainGrid->SetRowCount(int(rows.size()));
    for (int col = 0; col < cols; ++col)
        MainGrid->SetColWidths(col, widths[col]);
    for (int row = 0; row < int(rows.size()); ++row)
        for (int col = 0; col < cols; ++col)
            MainGrid->SetCells(col, row, rows[row][col]);
    MainGrid->EndUpdate();

    // The grid shows every row and column without scrolling; the chart stands beside it. The
    // grid never narrows, so that the chart stays where it was.
    const int frame = 2 * MainGrid->frameWidth();
    const int lines = cols; // one after each column
    const int gridWidth = std::max(
        {420, MainGrid->width(), std::accumulate(widths.begin(), widths.end(), lines + frame)});
    // Each row takes its height plus one grid line. Ten rows of 18 with a 1-pixel frame give
    // 10×19+2 = 192.
    const int gridHeight = int(rows.size()) * (MainGrid->DefaultRowHeight() + 1) + frame;
    const int top = ComboBox1->geometry().bottom() + 1;
    MainGrid->setGeometry(4, top, gridWidth, gridHeight);
    // The minimum is the grid's right edge, a 6-pixel gap, the chart's 190-pixel minimum and a
    // 4-pixel margin.
    setMinimumSize(MainGrid->geometry().right() + 6 + kChartMinWidth + 4,
                   MainGrid->geometry().bottom() + 3);
    LayOutChart();

    Chart1->SetSeries(core::SeasonStatsChart(table));
}

QSize SeasonStatsTab::sizeHint() const
{
    return {MainGrid->geometry().right() + 6 + kChartWidth + 4, minimumHeight()};
}

void SeasonStatsTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutChart();
}

// The chart takes the room right of the grid, as high as the grid reaches.
void SeasonStatsTab::LayOutChart()
{
    const int left = MainGrid->geometry().right() + 7;
    // geometry().right() is the grid's last pixel, so +7 leaves a 6-pixel gap. The chart fills to
    // 4 pixels from the tab's edge but is never narrower than 190, and it ends 10 pixels above the
    // grid's bottom.
    Chart1->setGeometry(left, 11, std::max(kChartMinWidth, width() - left - 4),
                        MainGrid->geometry().bottom() - 10);
}

} // namespace details
