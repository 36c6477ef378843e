#include "widgets/UsLayoutKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <cstring>

namespace widgets {

namespace {

// X keycodes (evdev + 8), which both X11 and Wayland report as the scan code, and what the
// keys from there on type on a US keyboard.
struct KeyRun
{
    int firstCode;
    const char* keys;
};
constexpr KeyRun kRuns[] = {
    {10, "1234567890"}, {24, "qwertyuiop"}, {38, "asdfghjkl"},
    {48, "'"},          {52, "zxcvbnm"},    {61, "/"},
};

// The unshifted US character at a scan code; 0 when the key is not one of ours.
char UsCharacterAt(quint32 scanCode)
{
    for (const KeyRun& run : kRuns) {
        const qint64 index = qint64(scanCode) - run.firstCode;
        if (index >= 0 && index < qint64(std::strlen(run.keys)))
            return run.keys[index];
    }
    return 0;
}

} // namespace

Qt::Key UsLayoutKey(const QKeyEvent& event)
{
    const char c = UsCharacterAt(event.nativeScanCode());
    if (c == 0)
        return Qt::Key_unknown;
    // Qt's codes of these keys are their upper-case ASCII characters.
    return Qt::Key(QChar(c).toUpper().unicode());
}

QChar UsLayoutCharacter(const QKeyEvent& event)
{
    const QChar c(UsCharacterAt(event.nativeScanCode()));
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    if (c == QChar('\''))
        return shift ? QChar('"') : c;
    if (c < QChar('a') || c > QChar('z'))
        return {};
    const QString typed = event.text();
    const bool upper = typed.size() == 1 && typed[0].isLetter() ? typed[0].isUpper() : shift;
    return upper ? c.toUpper() : c;
}

bool RetypeInUsLayout(QObject* receiver, const QKeyEvent& event)
{
    if (event.type() != QEvent::KeyPress ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QChar us = UsLayoutCharacter(event);
    if (us.isNull() || event.text() == QString(us))
        return false;
    const Qt::Key key = us == QChar('"') ? Qt::Key_QuoteDbl : UsLayoutKey(event);
    QKeyEvent retyped(QEvent::KeyPress, key, event.modifiers(), event.nativeScanCode(),
                      event.nativeVirtualKey(), event.nativeModifiers(), QString(us),
                      event.isAutoRepeat());
    QCoreApplication::sendEvent(receiver, &retyped);
    return true;
}

} // namespace widgets
