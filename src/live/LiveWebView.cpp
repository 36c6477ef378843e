#include "live/LiveWebView.h"

#include "core/LivePage.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// Decides every navigation of the view; a new window (a link with a target) becomes a page
// that is never shown and only passes its first address on.
class LivePage : public QWebEnginePage
{
  public:
    LivePage(QWebEngineProfile* profile, QObject* parent, const QUrl& server,
             LiveWebView::Opener openOutside, QWebEnginePage* opener = nullptr)
        : QWebEnginePage(profile, parent), server_(server),
          openOutside_(std::move(openOutside)), opener_(opener)
    {
    }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (opener_) {
            // The page of a new window: its address opens in the view or outside it.
            if (core::ClassifyLiveLink(url, server_, true) == core::LiveLink::Load)
                opener_->load(url);
            else
                openOutside_(url);
            deleteLater();
            return false;
        }
        switch (core::ClassifyLiveLink(url, server_, isMainFrame && type == NavigationTypeLinkClicked)) {
        case core::LiveLink::Load:
            return true;
        case core::LiveLink::OpenOutside:
            openOutside_(url);
            return false;
        case core::LiveLink::Refuse:
            return false;
        }
        return false;
    }

    QWebEnginePage* createWindow(WebWindowType) override
    {
        return new LivePage(profile(), this, server_, openOutside_, this);
    }

  private:
    const QUrl& server_; // the address of the last page sent
    LiveWebView::Opener openOutside_;
    QWebEnginePage* opener_;
};

} // namespace

LiveWebView::LiveWebView(Opener openOutside) : openOutside_(std::move(openOutside))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

LiveWebView::~LiveWebView() = default;

void LiveWebView::Navigate(const QUrl& page)
{
    page_ = page;
    if (!view_)
        MakeView();
    view_->load(page);
}

void LiveWebView::MakeView()
{
    // Chromium refuses to run its sandbox as root; for root alone it runs without.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    profile_ = std::make_unique<QWebEngineProfile>(); // no name: off the record
    profile_->setHttpCacheType(QWebEngineProfile::NoCache);
    QWebEngineSettings* settings = profile_->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    view_ = std::make_unique<QWebEngineView>();
    view_->setPage(new LivePage(profile_.get(), view_.get(), page_, openOutside_));
    layout()->addWidget(view_.get());
}
