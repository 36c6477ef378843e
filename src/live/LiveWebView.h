#pragma once

#include "core/LiveLinks.h"
#include "live/LiveNavigator.h"
#include "live/LiveViewPlugin.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>

#include <memory>

class QLabel;
class QWebEngineProfile;
class QWebEngineUrlRequestInterceptor;
class QWebEngineView;

// The live page window's web view. It lives in the module that alone links the web engine
// (torvale_liveview), which LiveViewLoader loads with the first page. The engine reaches
// nothing but the live page's server (see core::LiveEngineSwitches), the profile keeps
// nothing on disk and no cache, pages may not read local files, and the view stays on that
// server: the link a user clicks (or takes with Enter) to anywhere else goes to
// `openOutside` (the user's own browser), whatever a script asks for out there goes nowhere.
// A page that its server sends elsewhere, or that goes elsewhere itself, is not shown, and
// a line above the view says so.
// A page whose renderer does not let the next page through in a few seconds loses its
// renderer, and so does the page of a window that was closed.
class LiveWebView : public QWidget, public LiveNavigator
{
  public:
    using Opener = LiveViewPlugin::Opener;
    // A renderer that has not answered this long after a new page was asked for is stuck.
    static constexpr int kLetThroughMs = 5000;
    // How often a renderer that answers is asked again until the new page has come.
    static constexpr int kProbeAgainMs = 250;

    // `server`: a page of the server the engine may reach, fixed when the engine starts with
    // the first view of the run.
    LiveWebView(Opener openOutside, const QUrl& server, QWidget* parent);
    ~LiveWebView() override;

    void Navigate(const QUrl& page) override;
    void Leave() override;
    QWidget* Widget() override { return this; }
    const QUrl& Page() const { return m_page; }

    // For the view's pages: whether to load `target` in the frame that asked for it; a link
    // the user chose elsewhere goes to the user's browser meanwhile. `type` and `mainFrame`
    // tell a redirect of the page itself, which the window speaks of when it is refused.
    bool Follow(const QUrl& target, QWebEnginePage::NavigationType type, bool mainFrame);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void NewPage();
    void AskFocusedLink();
    void Load();
    void WatchLetThrough();
    void Probe(const char* script);
    void StopWatching();
    // Why `target` is not shown: its server sent the page there, or the page went itself.
    // The engine gives both the one type. Only a page on its way can be sent on by its
    // server; a page that moves while it is still loading is taken for that too, as nothing
    // else tells them apart.
    void SayNotShown(const QUrl& target, bool byServer);

    Opener m_openOutside;
    QUrl m_page; // its server is the one the view stays on
    QUrl m_hovered;
    QElapsedTimer m_clock;
    core::LiveLinkChoice m_choice;
    QLabel* m_notice = nullptr; // why the page shown is not the one asked for
    QTimer m_letThrough;        // runs while the renderer has a probe unanswered
    QTimer m_probeAgain;        // the pause before the next probe
    bool m_watching = false;    // from a new page asked for until it has come
    bool m_hasDocument = false; // the page's renderer holds a page, whose script may loop
    bool m_onItsWay = false;    // a page let into the view has not finished loading
    int m_asked = 0;            // counts the renderer's probes
    // Destroyed in this order from the bottom: the view before its page, the page before
    // its profile, the profile before the interceptor it calls.
    std::unique_ptr<QWebEngineUrlRequestInterceptor> m_interceptor;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<QWebEnginePage> m_livePage;
    std::unique_ptr<QWebEngineView> m_view;
};
