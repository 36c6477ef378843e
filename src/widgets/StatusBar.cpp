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
    const int room = panel->contentsRect().width() - 2 * panel->indent();
    panel->setToolTip(QFontMetrics(panel->font()).horizontalAdvance(shown) > room ? shown
                                                                                  : QString());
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
        left += width + 2;
        SetPanelText(i, m_panels[i]->text());
    }
}

} // namespace widgets
