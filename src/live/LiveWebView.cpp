#include "live/LiveWebView.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <mutex>

#include <unistd.h>

namespace {

// Every request of the view's pages (pages, pictures, scripts, fetches) goes to the page's
// server or nowhere.
class StayOnServer : public QWebEngineUrlRequestInterceptor
{
  public:
    explicit StayOnServer(const LiveWebView& view) : view_(view) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (!core::OnLiveServer(info.requestUrl(), view_.Page()))
            info.block(true);
    }

  private:
    const LiveWebView& view_;
};

// Decides every navigation of the view. A new window (a link with a target) becomes a page
// that is never shown and only passes its first address on.
class LivePage : public QWebEnginePage
{
  public:
    LivePage(QWebEngineProfile* profile, QObject* parent, LiveWebView& view,
             QWebEnginePage* opener = nullptr)
        : QWebEnginePage(profile, parent), view_(view), opener_(opener)
    {
    }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (!opener_ && !isMainFrame)
            return core::OnLiveServer(url, view_.Page());
        const core::LiveLink link = view_.Decide(url);
        if (link == core::LiveLink::OpenOutside)
            view_.OpenOutside(url);
        if (!opener_)
            return link == core::LiveLink::Load;
        // The page of a new window: the server's pages open in the view itself.
        if (link == core::LiveLink::Load)
            opener_->load(url);
        deleteLater();
        return false;
    }

    QWebEnginePage* createWindow(WebWindowType) override
    {
        return new LivePage(profile(), this, view_, this);
    }

  private:
    LiveWebView& view_;
    QWebEnginePage* opener_;
};

// Qt 6.4 writes an info line on the engine's start that reads the shared OpenGL context
// without asking whether there is one. Loaded with the first page there is none (the program
// does not pay for one at every start), so the line stays off: the engine then composes the
// page in software.
QLoggingCategory::CategoryFilter formerLogFilter = nullptr;

void WithoutEngineContextInfo(QLoggingCategory* category)
{
    if (formerLogFilter)
        formerLogFilter(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0)
        category->setEnabled(QtInfoMsg, false);
}

// The link that has the focus, read where the page's own scripts cannot change what it says.
const char kFocusedLink[] = "(function () {"
                            "  var e = document.activeElement;"
                            "  return e && typeof e.href === 'string' ? e.href : '';"
                            "})()";

} // namespace

LiveWebView::LiveWebView(Opener openOutside, QWidget* parent)
    : QWidget(parent), openOutside_(std::move(openOutside))
{
    clock_.start();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Chromium refuses to run its sandbox as root; for root alone it runs without.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    static std::once_flag quiet;
    std::call_once(
        quiet, [] { formerLogFilter = QLoggingCategory::installFilter(WithoutEngineContextInfo); });
    interceptor_ = std::make_unique<StayOnServer>(*this);
    profile_ = std::make_unique<QWebEngineProfile>(); // no name: off the record
    profile_->setHttpCacheType(QWebEngineProfile::NoCache);
    profile_->setUrlRequestInterceptor(interceptor_.get());
    QWebEngineSettings* settings = profile_->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    view_ = std::make_unique<QWebEngineView>();
    // The widget that takes the view's input comes and goes with the page's renderer.
    view_->installEventFilter(this);
    auto* page = new LivePage(profile_.get(), view_.get(), *this);
    connect(page, &QWebEnginePage::linkHovered, this,
            [this](const QString& link) { hovered_ = QUrl(link); });
    connect(page, &QWebEnginePage::loadStarted, this, [this] { hovered_.clear(); });
    view_->setPage(page);
    layout->addWidget(view_.get());
}

LiveWebView::~LiveWebView()
{
    view_->removeEventFilter(this);
}

void LiveWebView::Navigate(const QUrl& page)
{
    page_ = page;
    view_->load(page);
}

core::LiveLink LiveWebView::Decide(const QUrl& target)
{
    return choice_.Navigation(target, page_, clock_.elapsed());
}

bool LiveWebView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == view_.get()) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched != view_.get())
            choice_.Pressed(hovered_, clock_.elapsed());
        break;
    case QEvent::MouseButtonRelease:
        if (watched != view_.get())
            choice_.Released(clock_.elapsed());
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched != view_.get() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            choice_.EnterPressed(clock_.elapsed());
            AskFocusedLink();
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void LiveWebView::AskFocusedLink()
{
    const QPointer<LiveWebView> self(this);
    view_->page()->runJavaScript(QString::fromLatin1(kFocusedLink),
                                 QWebEngineScript::ApplicationWorld, [self](const QVariant& link) {
                                     if (!self)
                                         return;
                                     const QUrl held = self->choice_.FocusedLink(
                                         QUrl(link.toString()), self->clock_.elapsed());
                                     if (!held.isEmpty())
                                         self->OpenOutside(held);
                                 });
}

// The module's entry: the program asks it for the view when the live page is first shown.
class LiveViewModule : public QObject, public LiveViewPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TORVALE_LIVE_VIEW_PLUGIN_IID)
    Q_INTERFACES(LiveViewPlugin)

  public:
    LiveNavigator* MakeView(Opener openOutside, QWidget* parent) override
    {
        return new LiveWebView(std::move(openOutside), parent);
    }
};

#include "LiveWebView.moc"
