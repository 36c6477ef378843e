#include "widgets/LetterKeyboard.h"

#include "platform/Resources.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmapCache>

namespace widgets {

LetterKey::LetterKey(int tag, const QPixmap& face, QWidget* parent)
    : QAbstractButton(parent), m_tag(tag), m_face(face)
{
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("LetterButton%1").arg(tag));
}

QSize LetterKey::sizeHint() const
{
    return {LetterKeyboard::KeySize, LetterKeyboard::KeySize};
}

void LetterKey::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A pressed key sinks by a pixel, as flat buttons do.
    const int shift = isDown() ? 1 : 0;
    p.drawPixmap(shift, shift, m_face);
}

LetterKeyboard::LetterKeyboard(QWidget* parent, QPoint origin, int keysPerRow, int dpiStep)
    : QObject(parent)
{
    const QString fontKey = QApplication::font().key();
    for (int tag = 0; tag < KeyCount; ++tag) {
        auto* key = new LetterKey(tag, Face(tag, dpiStep, fontKey), parent);
        key->setGeometry(origin.x() + KeyPitch * (tag % keysPerRow),
                         origin.y() + KeyPitch * (tag / keysPerRow), KeySize, KeySize);
        connect(key, &QAbstractButton::clicked, this, [this, tag] { emit LetterButtonClick(tag); });
        m_keys[tag] = key;
    }
}

QChar LetterKeyboard::Character(int tag)
{
    if (tag >= 0 && tag < 26)
        return QChar('a' + tag);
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
    face = DrawFace(tag, dpiStep);
    QPixmapCache::insert(key, face);
    return face;
}

QPixmap LetterKeyboard::DrawFace(int tag, int dpiStep)
{
    QPixmap face = platform::Resources::Bitmap(QStringLiteral("keybrd"));
    if (face.isNull()) {
        face = QPixmap(KeySize, KeySize);
        face.fill(Qt::white);
    }
    QString text;
    if (tag >= 0 && tag < 26)
        text = QChar('A' + tag);
    else if (tag == ApostropheTag)
        text = QStringLiteral("'");
    if (text.isEmpty())
        return face;

    QPainter p(&face);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const int x = 10 - metrics.horizontalAdvance(text) / 2;
    const int top = 4 - 2 * dpiStep;
    p.drawText(x, top + metrics.ascent(), text);
    return face;
}

} // namespace widgets
