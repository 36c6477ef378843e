#pragma once

#include "live/LiveNavigator.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QWebEngineProfile;
class QWebEngineView;

// The live page window's web view. The engine starts with the first page, not with the
// window, so that a run that never shows the page does not pay for it. The profile keeps
// nothing on disk and no cache, pages may not read local files, and the view stays on the
// server of the page it was sent to: a link the user clicks to anywhere else goes to
// `openOutside` (the user's own browser).
class LiveWebView : public QWidget, public LiveNavigator
{
  public:
    using Opener = std::function<void(const QUrl&)>;
    explicit LiveWebView(Opener openOutside);
    ~LiveWebView() override;

    void Navigate(const QUrl& page) override;
    QWidget* Widget() override { return this; }
    // Null until the first page.
    QWebEngineView* View() const { return view_.get(); }

  private:
    void MakeView();

    Opener openOutside_;
    QUrl page_; // its server is the one the view stays on
    // The view's page must go before its profile.
    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<QWebEngineView> view_;
};
