#pragma once

#include "core/LiveLinks.h"
#include "live/LiveNavigator.h"
#include "live/LiveViewPlugin.h"

#include <QElapsedTimer>
#include <QUrl>
#include <QWidget>

#include <memory>

class QWebEngineProfile;
class QWebEngineUrlRequestInterceptor;
class QWebEngineView;

// The live page window's web view. It lives in the module that alone links the web engine
// (torvale_liveview), which LiveViewLoader loads with the first page. The profile keeps
// nothing on disk and no cache, pages may not read local files, nothing is fetched from
// another server than the page's, and the view stays on that server: the link a user
// clicks (or takes with Enter) to anywhere else goes to `openOutside` (the user's own
// browser), whatever a script asks for out there goes nowhere.
class LiveWebView : public QWidget, public LiveNavigator
{
  public:
    using Opener = LiveViewPlugin::Opener;
    LiveWebView(Opener openOutside, QWidget* parent);
    ~LiveWebView() override;

    void Navigate(const QUrl& page) override;
    QWidget* Widget() override { return this; }

    // For the view's pages: what to do with a navigation to `target`.
    core::LiveLink Decide(const QUrl& target);
    const QUrl& Page() const { return m_page; }
    void OpenOutside(const QUrl& url) { m_openOutside(url); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AskFocusedLink();

    Opener m_openOutside;
    QUrl m_page; // its server is the one the view stays on
    QUrl m_hovered;
    QElapsedTimer m_clock;
    core::LiveLinkChoice m_choice;
    // Destroyed in this order from the bottom: the view's page before its profile, the
    // profile before the interceptor it calls.
    std::unique_ptr<QWebEngineUrlRequestInterceptor> m_interceptor;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<QWebEngineView> m_view;
};
