#include "widgets/Labels.h"

#include <QLabel>

namespace widgets {

QLabel* PlacedLabel(QWidget* parent, const QString& name, QPoint at, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->move(at);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        font.setPixelSize(12);
        label->setFont(font);
    }
    return label;
}

QLabel* ValuePanel(QWidget* parent, const QString& name, const QRect& geometry, const QColor& color)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(geometry);
    panel->setAlignment(Qt::AlignCenter);
    QFont font = panel->font();
    font.setBold(true);
    panel->setFont(font);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(palette);
    SetPanelColor(panel, color);
    return panel;
}

void SetPanelColor(QLabel* panel, const QColor& color)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
}

} // namespace widgets
