/*
 * Shows numbers and short texts as rows of digit pictures on bevelled panels. DisplayCells turns a
 * value into one picture name per cell, SPACE or DIG plus the character; a TDisplay keeps those
 * names, repaints only when they change and draws each from Resources::Bitmap. A TBoard puts two
 * such displays under a caption with an optional percentage hint, a TSmallBoard one display under
 * a label sized by pixels per inch.
 */
#include "widgets/Display.h"

#include "platform/Resources.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <optional>

namespace widgets {

namespace {

const QString kSpace = QStringLiteral("SPACE");

qint64 PowerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// An integer as the boards read their texts: leading blanks allowed, then an optional
// sign and digits, nothing after them.
std::optional<int> ParseCount(const QString& text)
{
    // Only spaces are skipped at the front: " 12" gives 12, while "12 " gives nothing.
    qsizetype start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    const QString rest = text.mid(start);
    if (rest.isEmpty() || rest.back().isSpace())
        return std::nullopt;
    bool ok = false;
    // A lone sign or a value beyond int fails here and gives nothing.
    const int value = rest.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A panel face: the colour, an optional single-line border, a raised outer bevel and a
// lowered inner bevel.
void PaintPanel(QWidget* panel, const QColor& color, bool border)
{
    QPainter p(panel);
    QRect r = panel->rect();
    p.fillRect(r, color);
    const QColor light(255, 255, 255);
    const QColor shadow(128, 128, 128);
    // Each edge a rectangle one pixel wide: the pixels of a one-pixel line, without stroking.
    auto bevel = [&p, &r](const QColor& topLeft, const QColor& bottomRight) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
        r.adjust(1, 1, -1, -1);
    };
    if (border)
        bevel(Qt::black, Qt::black);
    bevel(light, shadow);
    bevel(shadow, light);
}

// The single-line border of a board takes one pixel; its displays sit inside it.
constexpr int kBoardBorder = 1;

} // namespace

QStringList DisplayCells(int value, int digits)
{
    QStringList cells;
    if (digits <= 0)
        return cells;
    // Beyond ten cells every int fits; the bound only has to stay inside qint64.
    const int width = std::min(digits, 11);
    // With 3 digits the range is -99 to 999, one cell kept for the sign: 1234 shows 999, -500
    // shows -99; one digit shows no negatives.
    const qint64 largest = PowerOfTen(width) - 1;
    const qint64 smallest = width > 1 ? -(PowerOfTen(width - 1) - 1) : 0;
    const qint64 shown = std::clamp<qint64>(value, smallest, largest);

    QString text = QString::asprintf("%0*lld", digits, static_cast<long long>(shown));
    // Zero padding puts the sign first; the swap moves it after the first zero, so -7 in 3 cells,
    // "-07", becomes "0-7" and is drawn as blank, minus, 7.
    if (text.size() > 1 && text[0] == '-' && text[1] == '0')
        std::swap(text[0], text[1]);

    bool significant = false;
    for (int i = 0; i < digits; ++i) {
        const QChar c = text[i];
        // Leading zeros are blanks, but the last cell is always drawn, so 0 in 3 cells shows
        // blank, blank, 0, and 105 keeps its inner zero.
        if (!significant && c == '0' && i < digits - 1) {
            cells << kSpace;
            continue;
        }
        significant = significant || c != '0';
        cells << QStringLiteral("DIG") + c;
    }
    return cells;
}

QStringList DisplayCells(const QString& text, int digits)
{
    QStringList cells;
    for (int i = 0; i < digits; ++i) {
        // Past its end the text is padded with blanks; only digits, minus, A and D have pictures,
        // and any other character is a blank.
        const QChar c = i < text.size() ? text[i].toUpper() : QChar(' ');
        const bool drawn = (c >= '0' && c <= '9') || c == '-' || c == 'A' || c == 'D';
        cells << (drawn ? QStringLiteral("DIG") + c : kSpace);
    }
    return cells;
}

QString PercentHint(int upper, int lower)
{
    // Summed in qint64 so two large ints cannot overflow; a zero total gives no hint.
    const qint64 total = qint64(upper) + lower;
    if (total == 0)
        return {};
    // Truncated, the remainder going to the lower value: 1 and 2 give "33% - 67%".
    const qint64 p = qint64(upper) * 100 / total;
    return QString("%1% - %2%").arg(p).arg(100 - p);
}

TDisplay::TDisplay(QWidget* parent, int left, int top, int digits)
    : QWidget(parent), m_digits(std::max(digits, 0))
{
    setGeometry(left, top, m_digits * kCellWidth, kCellHeight);
    // Cells start empty, so the first value always differs and is painted, and nothing is drawn
    // before it.
    for (int i = 0; i < m_digits; ++i)
        m_cells << QString();
}

void TDisplay::SetValue(int value)
{
    Draw(DisplayCells(value, m_digits));
}

void TDisplay::SetValue(const QString& text)
{
    Draw(DisplayCells(text, m_digits));
}

// A value that did not change is not painted again.
void TDisplay::Draw(const QStringList& cells)
{
    if (cells == m_cells)
        return;
    m_cells = cells;
    // Every cell now holds an opaque picture: what lies behind need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    update();
}

void TDisplay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < m_cells.size(); ++i) {
        if (!m_cells[i].isEmpty())
            p.drawPixmap(i * kCellWidth, 0, platform::Resources::Bitmap(m_cells[i]));
    }
}

TBoard::TBoard(QWidget* parent, int left, int top, const QColor& color, const QString& caption,
               int digits, bool percentHint)
    : QWidget(parent), m_percentHint(percentHint), m_color(color), m_caption(caption)
{
    setGeometry(left, top, digits * kCellWidth + 14, 80);
    setAttribute(Qt::WA_OpaquePaintEvent); // the panel face covers the whole board
    // Hidden until its owner shows it.
    hide();
    m_upper = new TDisplay(this, kBoardBorder + 5, kBoardBorder + 5, digits);
    m_lower = new TDisplay(this, kBoardBorder + 5, kBoardBorder + 50, digits);
    m_upper->SetValue(0);
    m_lower->SetValue(0);
}

void TBoard::SetValue(int upper, int lower)
{
    m_upper->SetValue(upper);
    m_lower->SetValue(lower);
    // The hint is set again with each pair of values.
    if (m_percentHint)
        setToolTip(PercentHint(upper, lower));
}

void TBoard::SetValue(const QString& upper, const QString& lower)
{
    m_upper->SetValue(upper);
    m_lower->SetValue(lower);
    if (!m_percentHint)
        return;
    const auto up = ParseCount(upper);
    const auto down = ParseCount(lower);
    // Both texts must read as integers, or the hint is cleared: "  12" and "4" give "75% - 25%".
    setToolTip(up && down ? PercentHint(*up, *down) : QString());
}

void TBoard::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void TBoard::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void TBoard::paintEvent(QPaintEvent*)
{
    PaintPanel(this, m_color, true);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, m_caption);
}

TSmallBoard::TSmallBoard(QWidget* parent, int left, int top, const QColor& color,
                         const QString& caption, int pixelsPerInch, int digits)
    : QWidget(parent), m_color(color)
{
    // Integer division: 5 more pixels for each full 120 pixels per inch, so 96 gives 0, 120 gives
    // 5 and 240 gives 10.
    const int grow = pixelsPerInch / 120 * 5;
    setGeometry(left, top, digits * kCellWidth + 6, grow + 36);
    setAttribute(Qt::WA_OpaquePaintEvent); // the panel face covers the whole board
    hide();
    m_display = new TDisplay(this, 3, grow + 14, digits);
    m_display->SetValue(0);

    m_label = new QLabel(caption, this);
    m_label->setGeometry(3, 2, width() - 6, grow + 11);
    m_label->setAlignment(Qt::AlignCenter);
    QFont font = m_label->font();
    font.setPixelSize(grow + 10);
    m_label->setFont(font);
}

void TSmallBoard::SetValue(int value)
{
    m_display->SetValue(value);
}

void TSmallBoard::SetValue(const QString& text)
{
    m_display->SetValue(text);
}

void TSmallBoard::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void TSmallBoard::paintEvent(QPaintEvent*)
{
    PaintPanel(this, m_color, false);
}

} // namespace widgets
