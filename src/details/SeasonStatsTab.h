#pragma once

#include "core/PlayerMatches.h"
#include "core/SeasonStats.h"

#include <QChartView>
#include <QWidget>

class QBarSet;
class QComboBox;
class QHorizontalBarSeries;
class QLabel;

namespace services {
class Services;
}
namespace widgets {
class StringGrid;
}

namespace details {

// The bars of won against lost for the six charted seasons, with each season's name written
// upwards at the left beside its pair of bars.
class SeasonBarChart : public QChartView
{
    Q_OBJECT
  public:
    explicit SeasonBarChart(QWidget* parent = nullptr);

    void SetSeries(const core::SeasonChartSeries& series);
    const core::SeasonChartSeries& Series() const { return m_series; }

  protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;

  private:
    core::SeasonChartSeries m_series;
    QHorizontalBarSeries* m_bars;
    QBarSet* m_won;  // Series5
    QBarSet* m_lost; // Series4
};

// The season statistics tab of the player-detail window: one of six counts of the player's
// matches, season by season from 2010/11 with the total of every season, and the chart of
// won against lost for 2019/20 to 2024/25. It counts the match list it is given and sends no
// query. Embed it with one call:
//
//     new details::SeasonStatsTab(owner, matches, playerName, TabSheet4);
//
// `matches` is the player's match list, newest first; `playerName` his name_p exactly as the
// rows spell it. The captions (language entries 550 to 556 and 574) and DpiStep come from
// `owner`'s state. The first statistic is shown at once.
class SeasonStatsTab : public QWidget
{
    Q_OBJECT
  public:
    SeasonStatsTab(const services::Services& owner, core::PlayerMatchList matches,
                   QString playerName, QWidget* parent = nullptr);

    // Counts and shows the statistic selected in ComboBox1.
    void ComboBox1Change();

    QSize sizeHint() const override;

    QLabel* Label20;
    QComboBox* ComboBox1;
    widgets::StringGrid* MainGrid;
    SeasonBarChart* Chart1;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CreateControls();
    void LayOutChart();

    const services::Services& m_owner;
    const core::PlayerMatchList m_matches;
    const QString m_playerName;
    int m_dpiStep = 0;
};

} // namespace details
