/*
 * Paints all 28 letter keys as one widget and turns left-button presses, drags and releases into
 * LetterButtonClick signals. The constructor fetches each key's face once through Face, which
 * shares the drawn pixmaps between windows through QPixmapCache, keyed by tag, dpiStep and the
 * application font. KeyArea places keys on a 21-pixel pitch while a key is 22 pixels wide, so
 * neighbours overlap by a pixel and KeyAt searches from the last key down. m_pressed and m_down
 * carry a press from mousePressEvent through the moves to the release, and SetDown repaints only
 * the pressed key when its sunk state changes.
 */
#include "widgets/LetterKeyboard.h"

#include "platform/Resources.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>

namespace widgets {

LetterKeyboard::LetterKeyboard(QWidget* parent, QPoint origin, int keysPerRow, int dpiStep)
    : QWidget(parent), m_keysPerRow(std::max(1, keysPerRow))
{
    setObjectName(QStringLiteral("LetterButtons"));
    setFocusPolicy(Qt::NoFocus);
    const QString fontKey = QApplication::font().key();
    for (int tag = 0; tag < KeyCount; ++tag)
        m_faces[tag] = Face(tag, dpiStep, fontKey);
    // Example with keysPerRow 10: 10 columns and (28 + 9) / 10 = 3 rows make the widget 21 * 9 +
    // 22 = 211 by 21 * 2 + 22 = 64 pixels.
    const int columns = std::min(m_keysPerRow, int(KeyCount));
    const int rows = (KeyCount + m_keysPerRow - 1) / m_keysPerRow;
    setGeometry(origin.x(), origin.y(), KeyPitch * (columns - 1) + KeySize,
                KeyPitch * (rows - 1) + KeySize);
}

QRect LetterKeyboard::KeyArea(int tag) const
{
    // Example with 10 keys per row: key 12 sits at (42, 21).
    return {KeyPitch * (tag % m_keysPerRow), KeyPitch * (tag / m_keysPerRow), KeySize, KeySize};
}

int LetterKeyboard::KeyAt(QPoint at) const
{
    // Neighbours share a pixel; the later key lies on top, as it is painted last.
    for (int tag = KeyCount - 1; tag >= 0; --tag) {
        if (KeyArea(tag).contains(at))
            return tag;
    }
    return -1;
}

void LetterKeyboard::Click(int tag)
{
    emit LetterButtonClick(tag);
}

void LetterKeyboard::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    for (int tag = 0; tag < KeyCount; ++tag) {
        const QRect area = KeyArea(tag);
        if (!event->rect().intersects(area))
            continue;
        // A pressed key sinks by a pixel inside its own square, as flat buttons do.
        const int shift = tag == m_pressed && m_down ? 1 : 0;
        // The source rectangle shrinks by the shift, so a sunk face does not spill past its
        // square's right and bottom edges onto the neighbour.
        p.drawPixmap(area.topLeft() + QPoint(shift, shift), m_faces[tag],
                     QRect(0, 0, KeySize - shift, KeySize - shift));
    }
}

void LetterKeyboard::SetDown(bool down)
{
    // An unchanged state returns early, so mouse moves over the same key cause no repaint.
    if (m_down == down)
        return;
    m_down = down;
    update(KeyArea(m_pressed));
}

void LetterKeyboard::mousePressEvent(QMouseEvent* event)
{
    const int tag = event->button() == Qt::LeftButton ? KeyAt(event->position().toPoint()) : -1;
    if (tag < 0) {
        // A press with another button, or on a spot outside every key, such as the empty end of a
        // short last row, passes on to the parent.
        event->ignore();
        return;
    }
    m_pressed = tag;
    SetDown(true);
}

void LetterKeyboard::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed < 0 || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    // Dragging off the pressed key raises it, and dragging back sinks it again, as a push button
    // does.
    SetDown(KeyArea(m_pressed).contains(event->position().toPoint()));
}

void LetterKeyboard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0) {
        event->ignore();
        return;
    }
    const int tag = m_pressed;
    const bool click = m_down && KeyArea(tag).contains(event->position().toPoint());
    // The press is cleared before the signal goes out, so a handler sees no key held.
    SetDown(false);
    m_pressed = -1;
    if (click)
        emit LetterButtonClick(tag);
}

QChar LetterKeyboard::Character(int tag)
{
    if (tag >= 0 && tag < 26)
        return QChar('a' + tag);
    // Tag 26 types a blank; every other tag outside 0 to 25 types the apostrophe.
    return tag == SpaceTag ? QChar(' ') : QChar('\'');
}

QPixmap LetterKeyboard::Face(int tag, int dpiStep)
{
    return Face(tag, dpiStep, QApplication::font().key());
}

QPixmap LetterKeyboard::Face(int tag, int dpiStep, const QString& fontKey)
{
    // Every picker and tournament window shows the same keys: each face is drawn once.
    const QString key = QStringLiteral("LetterKey/%1/%2/%3").arg(tag).arg(dpiStep).arg(fontKey);
    QPixmap face;
    if (QPixmapCache::find(key, &face))
        return face;
    // QPixmapCache may drop entries; a face that is missing from it is simply drawn again.
    face = DrawFace(tag, dpiStep);
    QPixmapCache::insert(key, face);
    return face;
}

QPixmap LetterKeyboard::DrawFace(int tag, int dpiStep)
{
    QPixmap face = platform::Resources::Bitmap(QStringLiteral("keybrd"));
    if (face.isNull()) {
        // Without the bitmap the key is a plain white square of key size, still lettered.
        face = QPixmap(KeySize, KeySize);
        face.fill(Qt::white);
    }
    QString text;
    if (tag >= 0 && tag < 26)
        text = QChar('A' + tag);
    else if (tag == ApostropheTag)
        text = QStringLiteral("'");
    // The space key keeps the bare bitmap.
    if (text.isEmpty())
        return face;

    QPainter p(&face);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics metrics(font);
    // Example: a letter 8 pixels wide starts at x = 6, so its middle falls on x = 10.
    const int x = 10 - metrics.horizontalAdvance(text) / 2;
    // Example: with dpiStep 1 the letter's top is at y = 2; drawText takes the baseline, one
    // ascent lower.
    const int top = 4 - 2 * dpiStep;
    p.drawText(x, top + metrics.ascent(), text);
    return face;
}

} // namespace widgets
