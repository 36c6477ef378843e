/*
 * Draws one player's biorhythm as three curves over a window of days, with buttons that move that
 * window and labels that read out the values under the mouse. BiorhythmChartView holds one line
 * series per kind and draws the zero line, the centre line and the day labels over the chart.
 * BiorhythmPanel keeps the reference day and the computed values. It passes them to the view
 * through SetChart and turns each mouse move into a day index through DayAt and ShowDay.
 */
#include "widgets/BiorhythmPanel.h"

#include "core/Language.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"

#include <QFrame>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QValueAxis>

namespace widgets {

namespace {

// The three curve titles are read from the language table at this index and the two that follow
// it.
constexpr int kPhysicalText = 363;

// Indexed by kind, and used for both the curves and the value labels, so each label has its
// curve's colour.
const std::array<QColor, core::BiorhythmKinds> kCurveColors{QColor(255, 0, 0), QColor(0, 128, 0),
                                                            QColor(0, 0, 255)};

QString Percent(int value)
{
    // For example, 42 becomes "42 %".
    return QString::number(value) + QStringLiteral(" %");
}

} // namespace

// --- chart ---

// Made on its own chart: a view made without one makes a default chart, and setChart()
// drops that one without deleting it.
BiorhythmChartView::BiorhythmChartView(QWidget* parent) : QChartView(new QChart, parent)
{
    QChart* chart = this->chart();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 0));
    QLinearGradient background(0, 0, 0, 1);
    // In bounding-box mode the gradient's 0 to 1 spans the chart, so it runs from white at the top
    // to grey at the bottom.
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, QColor(192, 192, 192));
    chart->setBackgroundBrush(background);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setBackgroundVisible(false);

    auto* days = new QValueAxis;
    // One unit per day index, so point i of a series lies at x = i.
    days->setRange(0, core::BiorhythmDays - 1);
    auto* values = new QValueAxis;
    values->setRange(-100, 100);
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    // Each series is added to the chart before it is attached to the axes, which must already be
    // on the chart for attachAxis to take them.
    for (int k = 0; k < core::BiorhythmKinds; ++k) {
        m_series[k] = new QLineSeries;
        m_series[k]->setPen(QPen(kCurveColors[k], 2));
        chart->addSeries(m_series[k]);
        m_series[k]->attachAxis(days);
        m_series[k]->attachAxis(values);
    }
    // Both axes are drawn through the middle over the chart instead.
    days->setVisible(false);
    values->setVisible(false);

    setRenderHint(QPainter::Antialiasing);
    setFrameStyle(QFrame::NoFrame);
    // Tracking on the viewport, where the view's mouse events arrive, sends moves with no button
    // held down.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void BiorhythmChartView::SetTitles(const QString& physical, const QString& emotional,
                                   const QString& intellectual)
{
    m_series[core::Physical]->setName(physical);
    m_series[core::Emotional]->setName(emotional);
    m_series[core::Intellectual]->setName(intellectual);
}

void BiorhythmChartView::SetChart(const core::BiorhythmChart& chart)
{
    for (int k = 0; k < core::BiorhythmKinds; ++k) {
        QList<QPointF> points;
        for (int i = 0; i < core::BiorhythmDays; ++i)
            points.append(QPointF(i, chart.values[k][i]));
        // replace() swaps in all the points at once instead of appending them one at a time.
        m_series[k]->replace(points);
    }
    m_labels = chart.labels;
    // The labels are drawn in drawForeground and are not part of any series, so the viewport must
    // repaint to show the new ones.
    viewport()->update();
}

std::optional<int> BiorhythmChartView::DayAt(const QPoint& pos) const
{
    // The position goes from the widget to the scene, then to chart coordinates, then to values on
    // series 0's axes. Only the x value is used, and BiorhythmReadoutDay may give no day for it.
    const QPointF inChart = chart()->mapFromScene(mapToScene(pos));
    return core::BiorhythmReadoutDay(chart()->mapToValue(inChart, m_series[0]).x());
}

std::array<QList<QPointF>, core::BiorhythmKinds> BiorhythmChartView::Points() const
{
    std::array<QList<QPointF>, core::BiorhythmKinds> points;
    for (int k = 0; k < core::BiorhythmKinds; ++k)
        points[k] = m_series[k]->points();
    return points;
}

void BiorhythmChartView::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    // The base handler runs first, so the chart view still handles the move itself.
    emit MouseMoved(event->position().toPoint());
}

void BiorhythmChartView::drawForeground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawForeground(painter, rect);
    QLineSeries* series = m_series[0];
    // Maps a (day, value) pair through series 0's axes into scene coordinates, which the
    // foreground painter draws in.
    const auto at = [this, series](double day, double value) {
        return chart()->mapToScene(chart()->mapToPosition(QPointF(day, value), series));
    };
    const int last = core::BiorhythmDays - 1;
    painter->save();
    painter->setPen(QPen(Qt::black, 1));
    painter->drawLine(at(0, 0), at(last, 0));
    painter->drawLine(at(core::BiorhythmCentre, -100), at(core::BiorhythmCentre, 100));
    QFont font = painter->font();
    font.setPointSize(7);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    for (int i = 0; i <= last; ++i) {
        if (m_labels[i].isEmpty())
            continue;
        const QPointF tick = at(i, 0);
        painter->drawLine(tick, tick + QPointF(0, 3));
        const int width = metrics.horizontalAdvance(m_labels[i]);
        // Each label is centred on its tick with 1 px to spare on each side: a 20 px label at x =
        // 100 fills 89 to 111, just below the 3 px tick.
        painter->drawText(
            QRectF(tick.x() - width / 2.0 - 1, tick.y() + 3, width + 2, metrics.height()),
            Qt::AlignCenter, m_labels[i]);
    }
    painter->restore();
}

// --- one player's panel ---

BiorhythmPanel::BiorhythmPanel(const QString& birthDate, bool precise,
                               const core::LanguageTable& texts, QWidget* parent)
    : QWidget(parent), BioDay(platform::Clock::Today()),
      m_birth(core::BirthDateFromText(birthDate)), m_precise(precise), m_texts(texts)
{
    setObjectName("BiorhythmPanel");
    // The reference day is set here, so it holds even when no birth date is known and nothing is
    // computed.
    m_values.reference = BioDay;
    CreateControls();
    DrawBiorhythm();
}

void BiorhythmPanel::CreateControls()
{
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(0, 0, 321, 32);
    Panel9 = frame;
    Panel9->setObjectName("Panel9");

    const auto button = [this](const char* name, const char* text, int x, int days) {
        auto* b = new QToolButton(Panel9);
        b->setObjectName(name);
        b->setText(QString::fromLatin1(text));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(x, 3, 26, 26);
        // Each button moves the reference day by its own step (-1, -30, +30 or +1 days) and draws
        // again.
        connect(b, &QToolButton::clicked, this, [this, days] { MoveBioDay(days); });
        return b;
    };
    SpeedButton1 = button("SpeedButton1", "<", 2, -1);
    SpeedButton2 = button("SpeedButton2", "<<", 29, -30);
    SpeedButton3 = button("SpeedButton3", ">>", 266, 30);
    SpeedButton4 = button("SpeedButton4", ">", 293, 1);

    const auto label = [this](const char* name, const QColor& color, int x, int width) {
        auto* l = new QLabel(QStringLiteral("0"), Panel9);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(x, 3, width, 26);
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, color);
        l->setPalette(palette);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        return l;
    };
    BioDate = label("BioDate", Qt::black, 56, 76);
    // The date label drops the bold start and the "0" the other labels keep, and uses the panel's
    // plain font.
    BioDate->setText(QString());
    BioDate->setFont(font());
    PhysicLabel = label("PhysicLabel", kCurveColors[core::Physical], 133, 43);
    EmotLabel = label("EmotLabel", kCurveColors[core::Emotional], 177, 43);
    IntelLabel = label("IntelLabel", kCurveColors[core::Intellectual], 221, 43);

    Chart = new BiorhythmChartView(this);
    Chart->setObjectName("Chart");
    Chart->setGeometry(0, 32, 321, 193);
    connect(Chart, &BiorhythmChartView::MouseMoved, this, &BiorhythmPanel::ChartMouseMove);

    // 225 is the 32 px button strip plus the 193 px chart.
    setFixedSize(321, 225);
}

void BiorhythmPanel::DrawBiorhythm()
{
    // The titles are set before the birth-date check, so the legend follows the language even
    // without a birth date.
    Chart->SetTitles(m_texts[kPhysicalText], m_texts[kPhysicalText + 1],
                     m_texts[kPhysicalText + 2]);
    if (!m_birth)
        return;
    // Drawn is emitted, and the values and readout are replaced, only when a birth date is known.
    m_values = core::Biorhythm(*m_birth, BioDay, m_precise);
    Chart->SetChart(m_values);
    ShowDay(core::BiorhythmCentre);
    emit Drawn();
}

void BiorhythmPanel::MoveBioDay(int days)
{
    BioDay = BioDay.addDays(days);
    DrawBiorhythm();
}

void BiorhythmPanel::ChartMouseMove(const QPoint& pos)
{
    // A position that yields no day leaves the readout as it was.
    if (const std::optional<int> day = Chart->DayAt(pos))
        ShowDay(*day);
}

void BiorhythmPanel::ShowDay(int i)
{
    PhysicLabel->setText(Percent(m_values.values[core::Physical][i]));
    EmotLabel->setText(Percent(m_values.values[core::Emotional][i]));
    IntelLabel->setText(Percent(m_values.values[core::Intellectual][i]));
    // Without a birth date the values stay 0 and the date follows the buttons.
    const QDate day = BioDay.addDays(i - core::BiorhythmCentre);
    BioDate->setText(platform::FormatSettings::FormatDate(day) + QLatin1Char(':'));
}

} // namespace widgets
