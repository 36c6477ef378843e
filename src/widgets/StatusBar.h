#pragma once

#include <QFrame>
#include <QList>

class QLabel;

namespace widgets {

// A window's status bar: sunken panels side by side, each of the width the window gives it,
// the last one taking what is left. A text wider than its panel shows whole in its tooltip.
class StatusBar : public QFrame
{
    Q_OBJECT
  public:
    static constexpr int kHeight = 20;

    StatusBar(QWidget* parent, int panelCount);

    int PanelCount() const { return int(m_panels.size()); }
    void SetPanelWidth(int index, int width);
    void SetPanelAlignment(int index, Qt::Alignment alignment);
    void SetPanelText(int index, const QString& text);
    QString PanelText(int index) const;
    QLabel* Panel(int index) const { return m_panels[index]; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Arrange();

    QList<QLabel*> m_panels;
    QList<int> m_widths;
};

} // namespace widgets
