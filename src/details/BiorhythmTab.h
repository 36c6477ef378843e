#pragma once

#include "core/Biorhythm.h"

#include <QChartView>
#include <QDate>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineSeries;
class QToolButton;

namespace shell {
class Services;
}

namespace details {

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
// chart of the 15 days around it. The head-to-head window shows one per player; the
// player-detail window's tab adds the year picture.
//
//     new details::BiorhythmPanel(owner, birthDate, parent);
//
// `birthDate` is the player card's text, "dd.mm.yyyy" or "N/A" (no curves: the buttons then
// only move the day, and the readout shows the values 0). The series titles (language
// entries 363 to 365) and AlgBio come from `owner`'s state; the reference day starts today.
class BiorhythmPanel : public QWidget
{
    Q_OBJECT
  public:
    BiorhythmPanel(const shell::Services& owner, const QString& birthDate,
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

    const shell::Services& m_owner;
    const std::optional<QDate> m_birth;
    core::BiorhythmChart m_values;
};

// The biorhythm tab of the player-detail window: the caption, the player's BiorhythmPanel
// and the picture of the current calendar year, each day coloured by its three values.
//
//     new details::BiorhythmTab(owner, birthDate, TabSheet7);
//
// The arguments are those of BiorhythmPanel; the caption (entry 348), the month names
// (entries 455 to 466) and DpiStep come from `owner`'s state as well.
class BiorhythmTab : public QWidget
{
    Q_OBJECT
  public:
    BiorhythmTab(const shell::Services& owner, const QString& birthDate, QWidget* parent = nullptr);

    QLabel* BioLabel;
    BiorhythmPanel* Panel;
    QLabel* BioImage;

  private:
    void BiorhythmCalendar();

    const shell::Services& m_owner;
};

} // namespace details
