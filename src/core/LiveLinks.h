#pragma once

#include <QUrl>
#include <QtGlobal>

namespace core {

// Whether the live page's view may fetch `request` at all (a page, a picture, a script, a
// fetch): only from the server of `page`, the same scheme, host and port.
bool OnLiveServer(const QUrl& request, const QUrl& page);

// What the live page's view does with an address it is asked to open: the server's own pages
// load in the view, a web or mail link the user chose goes to the user's own browser, and
// anything else is dropped.
enum class LiveLink { Load, OpenOutside, Refuse };

// The link the user chose in the live page's view. A page's script may navigate whenever it
// likes and is reported as a link click, so only a press of the mouse (or Enter) in the view
// may send an address out of it, shortly before, and only the very link it was on: a script
// that goes elsewhere, also just after a click, is dropped. Times are milliseconds of one
// steady clock.
class LiveLinkChoice
{
  public:
    // A navigation this long after the press, its release or the Enter may still be theirs.
    static constexpr qint64 kValidMs = 2000;

    // A mouse press on the view; `hovered` is the link under the pointer, empty for none.
    void Pressed(const QUrl& hovered, qint64 now);
    // Its release, when the click's link is followed, however long the button was held.
    void Released(qint64 now);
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
    bool Fresh(qint64 now) const;
    void Forget();

    qint64 m_at = -1; // the last press, release or Enter; -1 for none, or spent
    bool m_linkKnown = false;
    QUrl m_link;
    QUrl m_held; // asked for after an Enter whose link was not known yet
};

} // namespace core
