/*
 * Lays out a row of label panels in a frame and keeps each panel's shown text and tooltip in step
 * with its width. Arrange places the panels from m_widths, gives the last one the rest of the bar,
 * and sets every text again, since a new width changes what is cut. FitHeight grows or shrinks the
 * bar for wrapped texts while its bottom edge stays put.
 */
#include "widgets/StatusBar.h"

#include "widgets/ShownText.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace widgets {

StatusBar::StatusBar(QWidget* parent, int panelCount) : QFrame(parent)
{
    setFixedHeight(kHeight);
    // Opaque: what lies below the bar must not show through.
    setAutoFillBackground(true);
    for (int i = 0; i < panelCount; ++i) {
        auto* panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        panel->setIndent(2);
        m_panels << panel;
        // Each panel starts 50 pixels wide until SetPanelWidth changes it; the last panel's entry
        // is never read, as Arrange stretches that panel.
        m_widths << 50;
    }
    Arrange();
}

void StatusBar::SetPanelWidth(int index, int width)
{
    m_widths[index] = width;
    Arrange();
}

void StatusBar::SetPanelAlignment(int index, Qt::Alignment alignment)
{
    m_panels[index]->setAlignment(alignment | Qt::AlignVCenter);
}

void StatusBar::SetPanelText(int index, const QString& text)
{
    QLabel* panel = m_panels[index];
    const QString shown = Shown(panel, text);
    panel->setText(shown);
    // The tooltip is set only while the panel cuts the text and is cleared otherwise, so a text
    // that fits shows no tooltip.
    panel->setToolTip(Cut(*panel, shown) ? shown : QString());
}

void StatusBar::SetWrapLines(int lines)
{
    m_wrapLines = std::max(lines, 1);
    for (QLabel* panel : m_panels)
        panel->setWordWrap(m_wrapLines > 1);
    Arrange();
}

void StatusBar::FitHeight()
{
    // A bar placed while its window is hidden has had no resize event yet.
    Arrange();
    // The bottom is read before the height changes, and the new top is bottom + 1 - height: bottom
    // 99 and height 36 put the top at 64, and the bottom stays 99.
    const int bottom = geometry().bottom();
    const int height = TextsHeight();
    setFixedHeight(height);
    move(x(), bottom + 1 - height);
    Arrange();
}

int StatusBar::TextsHeight() const
{
    int more = 0;
    if (m_wrapLines > 1) {
        for (const QLabel* panel : m_panels) {
            // A line as the label lays it out, which can be a pixel more than the font's height.
            const int line = std::max(WrappedBounds(*panel, QStringLiteral("x")).height(), 1);
            // Lines the text takes, capped at m_wrapLines; only the lines past the first add
            // height, and the panel that needs the most decides.
            const int lines = WrappedBounds(*panel, panel->text()).height() / line;
            more = std::max(more, (std::min(lines, m_wrapLines) - 1) * line);
        }
    }
    return kHeight + more;
}

bool StatusBar::Cut(const QLabel& panel, const QString& text) const
{
    // On one line the room leaves the indent off both sides of the contents.
    if (m_wrapLines == 1)
        return QFontMetrics(panel.font()).horizontalAdvance(text) >
               panel.contentsRect().width() - 2 * panel.indent();
    const QRect bounds = WrappedBounds(panel, text);
    return bounds.width() > WrapRoom(panel) || bounds.height() > panel.contentsRect().height();
}

int StatusBar::WrapRoom(const QLabel& panel)
{
    // The label keeps its indent on the side its text starts from.
    return std::max(panel.contentsRect().width() - panel.indent(), 1);
}

QRect StatusBar::WrappedBounds(const QLabel& panel, const QString& text)
{
    return QFontMetrics(panel.font())
        .boundingRect(QRect(0, 0, WrapRoom(panel), QWIDGETSIZE_MAX), Qt::TextWordWrap, text);
}

QString StatusBar::PanelText(int index) const
{
    return m_panels[index]->text();
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Arrange();
}

void StatusBar::Arrange()
{
    int left = 0;
    for (int i = 0; i < m_panels.size(); ++i) {
        const bool last = i + 1 == m_panels.size();
        const int width = last ? std::max(this->width() - left, 0) : m_widths[i];
        m_panels[i]->setGeometry(left, 0, width, height());
        // Two pixels of gap follow each panel.
        left += width + 2;
        SetPanelText(i, m_panels[i]->text());
    }
}

} // namespace widgets
