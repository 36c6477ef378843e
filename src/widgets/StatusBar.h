#pragma once

#include <QFrame>
#include <QList>

class QLabel;

namespace widgets {

// A window's status bar: sunken panels side by side, each of the width the window gives it,
// the last one taking what is left. A text wider than its panel shows whole in its tooltip;
// a bar that wraps its texts shows a long one on more lines once it fits its height to them.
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

    // The panels' texts break into at most `lines` lines.
    void SetWrapLines(int lines);
    // Takes the height that shows the panels' texts as they break (kHeight for one line),
    // its bottom edge kept where it is.
    void FitHeight();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Arrange();
    int TextsHeight() const;
    // Whether the panel shows less than all of `text`.
    bool Cut(const QLabel& panel, const QString& text) const;
    // Where a wrapping panel's text breaks into lines, from the left of its room.
    static int WrapRoom(const QLabel& panel);
    static QRect WrappedBounds(const QLabel& panel, const QString& text);

    QList<QLabel*> m_panels;
    QList<int> m_widths;
    int m_wrapLines = 1;
};

} // namespace widgets
