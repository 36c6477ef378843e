#pragma once

#include "core/Biorhythm.h"

#include <QChartView>
#include <QDate>
#include <QWidget>

#include <array>
#include <optional>

namespace core {
class LanguageTable;
}

class QLabel;
class QLineSeries;
class QToolButton;

namespace widgets {

// The three curves over the 15 chart days, with both axes through the middle and the days'
// dates under the horizontal one. Moving the mouse reports the chart day under it.
class BiorhythmChartView : public QChartView
{
    Q_OBJECT
  public:
    explicit BiorhythmChartView(QWidget* parent = nullptr);

    void SetTitles(const QString& physical, const QString& emotional, const QString& intellectual);
    void SetChart(const core::BiorhythmChart& chart);
    // The chart day under a point of the view; none left of the first day.
    std::optional<int> DayAt(const QPoint& pos) const;
    // The curves' points in order, for a look from outside.
    std::array<QList<QPointF>, core::BiorhythmKinds> Points() const;

  signals:
    void MouseMoved(QPoint pos);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

  private:
    std::array<QLineSeries*, core::BiorhythmKinds> m_series{}; // Series1 to Series3
    std::array<QString, core::BiorhythmDays> m_labels;
};

// One player's biorhythm: the day buttons, the reference day with its three values, and the
// chart of the 15 days around it. The player-detail window shows one beside its year picture,
// the head-to-head window one per player.
//
//     new widgets::BiorhythmPanel(birthDate, state.AlgBio, state.LanguageTable, parent);
//
// `birthDate` is the player card's text, "dd.mm.yyyy" or "N/A" (no curves: the buttons then
// only move the day, and the readout shows the values 0); `precise` takes the longer cycles
// (the AlgBio setting); the series are named by entries 363 to 365 of `texts`, which must
// outlive the panel. The reference day starts today.
class BiorhythmPanel : public QWidget
{
    Q_OBJECT
  public:
    BiorhythmPanel(const QString& birthDate, bool precise, const core::LanguageTable& texts,
                   QWidget* parent = nullptr);

    // Computes and shows the curves and values of BioDay.
    void DrawBiorhythm();
    // Moves BioDay by `days` and draws again (the four buttons: -1, -30, +30, +1).
    void MoveBioDay(int days);
    // Shows the values and the date of the chart day under `pos` (chart coordinates).
    void ChartMouseMove(const QPoint& pos);

    QDate BioDay;
    const std::optional<QDate>& Birth() const { return m_birth; }
    const core::BiorhythmChart& Values() const { return m_values; } // BioValues

    QWidget* Panel9;
    QToolButton* SpeedButton1; // one day back
    QToolButton* SpeedButton2; // 30 days back
    QLabel* BioDate;
    QLabel* PhysicLabel;
    QLabel* EmotLabel;
    QLabel* IntelLabel;
    QToolButton* SpeedButton3; // 30 days on
    QToolButton* SpeedButton4; // one day on
    BiorhythmChartView* Chart;

  signals:
    void Drawn();

  private:
    void CreateControls();
    void ShowDay(int i);

    const std::optional<QDate> m_birth;
    const bool m_precise;
    const core::LanguageTable& m_texts;
    core::BiorhythmChart m_values;
};

} // namespace widgets
