#pragma once

#include <QStringList>
#include <QUrl>
#include <QtGlobal>

namespace core {

// Whether the live page's view may fetch `request` at all (a page, a picture, a script, a
// fetch): only from the server of `page`, the same scheme, host and port.
bool OnLiveServer(const QUrl& request, const QUrl& page);

// The switches the live page's web engine starts with, for the server of `page`: every
// connection but to that server goes to a proxy that leads nowhere (a redirect too, and the
// loopback addresses, which the engine otherwise never sends to a proxy), peer connections
// send no UDP outside that proxy, and no secret of a secure connection is written to a file
// (SSLKEYLOGFILE neither). The engine reads them once, when it starts.
QStringList LiveEngineSwitches(const QUrl& page);

// The engine's switches as it reads them from its environment variable: split at spaces, a
// double quote keeps spaces until the next one, and the quotes themselves go.
QStringList SplitEngineSwitches(const QString& text);

// The variable's text the live page's engine starts with: the user's own switches from
// `inherited` (the variable as it was) first, then ours for `page`. Of the user's, those that
// choose the proxy or how it is found are set aside (the engine ranks some of them above ours
// whatever the order), and so is the file for the secrets of secure connections, and a lone
// "--" and all after it (nothing after it is read as a switch, ours neither).
QString LiveEngineVariable(const QString& inherited, const QUrl& page);

// What the live page's view does with an address it is asked to open: the server's own pages
// load in the view, a web or mail link the user chose goes to the user's own browser, and
// anything else is dropped.
enum class LiveLink { Load, OpenOutside, Refuse };

// The link the user chose in the live page's view. A page's script may navigate whenever it
// likes and is reported as a link click, so only the user's choice may send an address out
// of the view, shortly after it was made, and only the very link it was on: a left click
// (press and release of the left button on the same link) or Enter on the focused link. A
// script that goes elsewhere, also just after a click, is dropped, and so is whatever
// another button or a press alone sets off. Times are milliseconds of one steady clock.
class LiveLinkChoice
{
  public:
    // A navigation this long after the click's release or the Enter may still be theirs.
    static constexpr qint64 kValidMs = 2000;

    // A mouse button pressed on the view; `hovered` is the link under the pointer, empty for
    // none.
    void Pressed(Qt::MouseButton button, const QUrl& hovered, qint64 now);
    // A button released over `hovered`: the release of a left press on the same link makes
    // a click, however long the button was held.
    void Released(Qt::MouseButton button, const QUrl& hovered, qint64 now);
    // Enter on the view: the link with the focus is not known yet and comes by FocusedLink.
    void EnterPressed(qint64 now);
    // The link that had the focus at the Enter (empty for none). Returns the address of a
    // navigation held back meanwhile when it is that link (to be opened outside now), else
    // an empty address.
    QUrl FocusedLink(const QUrl& link, qint64 now);

    // What to do with a navigation to `target` asked for on `page`. The address the user chose
    // goes out once.
    LiveLink Navigation(const QUrl& target, const QUrl& page, qint64 now);

  private:
    enum class Step { None, Pressed, Clicked, Entered };

    bool Fresh(qint64 now) const;
    void Forget();

    Step m_step = Step::None; // None: no choice, or spent
    qint64 m_at = -1;         // when the step was taken
    bool m_linkKnown = false; // m_link is the chosen link
    QUrl m_link;
    QUrl m_held; // asked for after an Enter whose link was not known yet
};

} // namespace core
