#include "widgets/LetterKeyboard.h"

#include "platform/Resources.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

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
    for (int tag = 0; tag < KeyCount; ++tag) {
        auto* key = new LetterKey(tag, Face(tag, dpiStep), parent);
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

QChar UsLayoutCharacter(const QKeyEvent& event)
{
    // X keycodes (evdev + 8), which both X11 and Wayland report as the scan code.
    static const char kRows[][14] = {
        "qwertyuiop", // 24..33
        "asdfghjkl",  // 38..46
        "zxcvbnm",    // 52..58
    };
    static const int kRowStart[] = {24, 38, 52};
    static const int kApostropheKey = 48;

    const quint32 code = event.nativeScanCode();
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    if (code == kApostropheKey)
        return shift ? QChar('"') : QChar('\'');
    for (int row = 0; row < 3; ++row) {
        const int index = int(code) - kRowStart[row];
        if (index < 0 || index >= int(qstrlen(kRows[row])))
            continue;
        const QChar letter(kRows[row][index]);
        const QString typed = event.text();
        const bool upper = typed.size() == 1 && typed[0].isLetter() ? typed[0].isUpper() : shift;
        return upper ? letter.toUpper() : letter;
    }
    return {};
}

bool RetypeInUsLayout(QObject* receiver, const QKeyEvent& event)
{
    if (event.type() != QEvent::KeyPress ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QChar us = UsLayoutCharacter(event);
    if (us.isNull() || event.text() == QString(us))
        return false;
    const Qt::Key key = us.isLetter() ? Qt::Key(Qt::Key_A + (us.toLower().unicode() - 'a'))
                                      : (us == QChar('"') ? Qt::Key_QuoteDbl : Qt::Key_Apostrophe);
    QKeyEvent retyped(QEvent::KeyPress, key, event.modifiers(), event.nativeScanCode(),
                      event.nativeVirtualKey(), event.nativeModifiers(), QString(us),
                      event.isAutoRepeat());
    QCoreApplication::sendEvent(receiver, &retyped);
    return true;
}

} // namespace widgets
