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
    explicit StayOnServer(const LiveWebView& view) : m_view(view) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (!core::OnLiveServer(info.requestUrl(), m_view.Page()))
            info.block(true);
    }

  private:
    const LiveWebView& m_view;
};

// Decides every navigation of the view. A new window (a link with a target) becomes a page
// that is never shown and only passes its first address on.
class LivePage : public QWebEnginePage
{
  public:
    LivePage(QWebEngineProfile* profile, QObject* parent, LiveWebView& view,
             QWebEnginePage* opener = nullptr)
        : QWebEnginePage(profile, parent), m_view(view), m_opener(opener)
    {
    }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (!m_opener && !isMainFrame)
            return core::OnLiveServer(url, m_view.Page());
        const core::LiveLink link = m_view.Decide(url);
        if (link == core::LiveLink::OpenOutside)
            m_view.OpenOutside(url);
        if (!m_opener)
            return link == core::LiveLink::Load;
        // The page of a new window: the server's pages open in the view itself.
        if (link == core::LiveLink::Load)
            m_opener->load(url);
        deleteLater();
        return false;
    }

    QWebEnginePage* createWindow(WebWindowType) override
    {
        return new LivePage(profile(), this, m_view, this);
    }

  private:
    LiveWebView& m_view;
    QWebEnginePage* m_opener;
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
    : QWidget(parent), m_openOutside(std::move(openOutside))
{
    m_clock.start();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Chromium refuses to run its sandbox as root; for root alone it runs without.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    static std::once_flag quiet;
    std::call_once(
        quiet, [] { formerLogFilter = QLoggingCategory::installFilter(WithoutEngineContextInfo); });
    m_interceptor = std::make_unique<StayOnServer>(*this);
    m_profile = std::make_unique<QWebEngineProfile>(); // no name: off the record
    m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
    m_profile->setUrlRequestInterceptor(m_interceptor.get());
    QWebEngineSettings* settings = m_profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    m_view = std::make_unique<QWebEngineView>();
    // The widget that takes the view's input comes and goes with the page's renderer.
    m_view->installEventFilter(this);
    auto* page = new LivePage(m_profile.get(), m_view.get(), *this);
    connect(page, &QWebEnginePage::linkHovered, this,
            [this](const QString& link) { m_hovered = QUrl(link); });
    connect(page, &QWebEnginePage::loadStarted, this, [this] { m_hovered.clear(); });
    m_view->setPage(page);
    layout->addWidget(m_view.get());
}

LiveWebView::~LiveWebView()
{
    m_view->removeEventFilter(this);
}

void LiveWebView::Navigate(const QUrl& page)
{
    m_page = page;
    m_view->load(page);
}

core::LiveLink LiveWebView::Decide(const QUrl& target)
{
    return m_choice.Navigation(target, m_page, m_clock.elapsed());
}

bool LiveWebView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == m_view.get()) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched != m_view.get())
            m_choice.Pressed(m_hovered, m_clock.elapsed());
        break;
    case QEvent::MouseButtonRelease:
        if (watched != m_view.get())
            m_choice.Released(m_clock.elapsed());
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched != m_view.get() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            m_choice.EnterPressed(m_clock.elapsed());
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
    m_view->page()->runJavaScript(QString::fromLatin1(kFocusedLink),
                                  QWebEngineScript::ApplicationWorld, [self](const QVariant& link) {
                                      if (!self)
                                          return;
                                      const QUrl held = self->m_choice.FocusedLink(
                                          QUrl(link.toString()), self->m_clock.elapsed());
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
