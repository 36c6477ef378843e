#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace widgets {

// Score-board controls: rows of dot-matrix character cells drawn from the "DIG?" and
// "SPACE" bitmaps.

inline constexpr int kCellWidth = 15;
inline constexpr int kCellHeight = 20;

// Bitmap names for the cells of a display of `digits` cells showing `value`: zero-padded
// to the width, leading zeros blank except in the last cell, a minus moved right past one
// leading zero ("-5" on three cells: blank, minus, 5). A value that does not fit the
// cells shows the nearest one that does (999 or -99 on three cells), never a cut-off text.
QStringList DisplayCells(int value, int digits);

// Bitmap names for the cells showing `text` as it stands: a blank for a blank, "DIG" and
// the character for a digit, "-", "A" or "D" (either case). A missing character or one
// that has no bitmap gives a blank cell.
QStringList DisplayCells(const QString& text, int digits);

// The win-percentage hint of a board: "p% - q%" with p = upper x 100 / total truncated,
// q = 100 - p; empty when the total is 0.
QString PercentHint(int upper, int lower);

// One row of character cells, digits x 15 by 20 pixels.
class TDisplay : public QWidget
{
  public:
    TDisplay(QWidget* parent, int left, int top, int digits);

    void SetValue(int value);
    void SetValue(const QString& text);

    int Digits() const { return m_digits; }
    // The bitmap names drawn, one per cell; empty names before the first value.
    QStringList Cells() const { return m_cells; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Draw(const QStringList& cells);

    int m_digits;
    QStringList m_cells;
};

// A panel with two displays (wins above, losses below) and the caption between them;
// it can show the win percentage as its hint. Created hidden.
class TBoard : public QWidget
{
  public:
    TBoard(QWidget* parent, int left, int top, const QColor& color, const QString& caption,
           int digits, bool percentHint);

    void SetValue(int upper, int lower);
    // With the percentage hint on, two texts that are not both integers empty the hint.
    void SetValue(const QString& upper, const QString& lower);
    void SetColor(const QColor& color);
    void SetCaption(const QString& caption);

    QColor Color() const { return m_color; }
    QString Caption() const { return m_caption; }
    TDisplay* UpperDisplay() const { return m_upper; }
    TDisplay* LowerDisplay() const { return m_lower; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TDisplay* m_upper;
    TDisplay* m_lower;
    bool m_percentHint;
    QColor m_color;
    QString m_caption;
};

// A panel with one display under a centred caption; its height grows with the screen's
// pixels per inch. Created hidden.
class TSmallBoard : public QWidget
{
  public:
    TSmallBoard(QWidget* parent, int left, int top, const QColor& color, const QString& caption,
                int pixelsPerInch, int digits);

    void SetValue(int value);
    void SetValue(const QString& text);
    void SetColor(const QColor& color);

    QColor Color() const { return m_color; }
    TDisplay* Display() const { return m_display; }
    QLabel* CaptionLabel() const { return m_label; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TDisplay* m_display;
    QLabel* m_label;
    QColor m_color;
};

} // namespace widgets
