#include "live/LiveWebView.h"

#include "core/ShownText.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <mutex>
#include <optional>

#include <unistd.h>

namespace {

// Every request of the view's pages (pages, pictures, scripts, fetches) goes to the page's
// server or nowhere. The engine asks only before a request's first address, so a redirect
// is kept in by the engine's own switches instead.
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

// Passes every navigation of the view, its frames' too, to the view. A new window (a link
// with a target) becomes a page that is never shown and only passes its first address on.
// The view holds its page and lets it go first; a new window's page belongs to its opener.
class LivePage : public QWebEnginePage
{
  public:
    LivePage(QWebEngineProfile* profile, LiveWebView& view, QWebEnginePage* opener = nullptr)
        : QWebEnginePage(profile, opener ? static_cast<QObject*>(opener) : &view), m_view(view),
          m_opener(opener)
    {
    }

  protected:
    // The page asks nothing of the user: a dialog of its own would hold every window of the
    // program, and a page may ask again as soon as it is answered.
    void javaScriptAlert(const QUrl&, const QString&) override {}

    bool javaScriptConfirm(const QUrl&, const QString& message) override
    {
        // The engine asks here with its own words whether to leave a page that wants to be
        // kept: the window's next page comes all the same. A page's own confirm in those very
        // words comes the same way, and gets the same answer.
        return message == QCoreApplication::translate("QWebEnginePage",
                                                      "Are you sure you want to leave this page? "
                                                      "Changes that you made may not be saved.");
    }

    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override
    {
        return false;
    }

    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override
    {
        return {};
    }

    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!m_opener)
            return m_view.Follow(url, type, isMainFrame);
        // The page of a new window: the server's pages open in the view itself.
        if (m_view.Follow(url, type, false))
            m_opener->load(url);
        deleteLater();
        return false;
    }

    QWebEnginePage* createWindow(WebWindowType) override
    {
        return new LivePage(profile(), m_view, this);
    }

  private:
    LiveWebView& m_view;
    QWebEnginePage* m_opener;
};

// An environment variable set while it lives, then put back as it was.
class VariableForNow
{
  public:
    VariableForNow(const char* name, const QByteArray& value)
        : m_name(name), m_was(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~VariableForNow()
    {
        if (m_was)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    VariableForNow(const VariableForNow&) = delete;
    VariableForNow& operator=(const VariableForNow&) = delete;

  private:
    const char* m_name;
    bool m_was;
    QByteArray m_value;
};

// A profile that keeps nothing on disk. The engine starts with the first profile of the run
// and reads its switches from the environment then: the user's own but those that would undo
// ours, and ours after them. The variables are put back at once, so that a program started
// later (the user's browser, which may be built on the same engine) does not inherit them.
std::unique_ptr<QWebEngineProfile> NewProfile(const QUrl& server)
{
    static bool started = false; // the engine starts once a run, and stays
    if (started)
        return std::make_unique<QWebEngineProfile>();
    started = true;
    const char flags[] = "QTWEBENGINE_CHROMIUM_FLAGS";
    const VariableForNow engineSwitches(
        flags, core::LiveEngineVariable(qEnvironmentVariable(flags), server).toLocal8Bit());
    // Chromium refuses to run its sandbox as root; for root alone it runs without.
    const char sandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
    std::optional<VariableForNow> noSandbox;
    if (geteuid() == 0 && !qEnvironmentVariableIsSet(sandbox))
        noSandbox.emplace(sandbox, "1");
    // Qt would keep the shaders the view draws with in the user's cache folder; it asks when
    // drawing starts, which is after this.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    return std::make_unique<QWebEngineProfile>(); // no name: off the record
}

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

// The link that has the focus, in the frame that has it, read where the page's own scripts
// cannot change what it says. A frame of another origin shows no document and ends the search.
const char kFocusedLink[] = "(function () {"
                            "  var e = document.activeElement;"
                            "  while (e && e.contentDocument)"
                            "    e = e.contentDocument.activeElement;"
                            "  return e && typeof e.href === 'string' ? e.href : '';"
                            "})()";

// The renderer's probes, where the page's scripts do not see them: the first marks the page
// shown, the later ones tell whether that page is still there or the new one has come.
const char kMarkShown[] = "window.leftForTheNext = true";
const char kStillShown[] = "window.leftForTheNext === true";

} // namespace

LiveWebView::LiveWebView(Opener openOutside, const QUrl& server, QWidget* parent)
    : QWidget(parent), m_openOutside(std::move(openOutside))
{
    m_clock.start();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("Notice"));
    m_notice->setWordWrap(true);
    m_notice->setMargin(6);
    // An address does not wrap: the line never widens the window.
    m_notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_notice->hide();
    layout->addWidget(m_notice);

    static std::once_flag quiet;
    std::call_once(
        quiet, [] { formerLogFilter = QLoggingCategory::installFilter(WithoutEngineContextInfo); });
    m_interceptor = std::make_unique<StayOnServer>(*this);
    m_profile = NewProfile(server);
    m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
    m_profile->setUrlRequestInterceptor(m_interceptor.get());
    QWebEngineSettings* settings = m_profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    m_view = std::make_unique<QWebEngineView>();
    // The widget that takes the view's input comes and goes with the page's renderer.
    m_view->installEventFilter(this);
    NewPage();
    layout->addWidget(m_view.get(), 1);

    m_letThrough.setSingleShot(true);
    m_letThrough.setInterval(kLetThroughMs);
    connect(&m_letThrough, &QTimer::timeout, this, [this] {
        NewPage();
        Load();
    });
    m_probeAgain.setSingleShot(true);
    m_probeAgain.setInterval(kProbeAgainMs);
    connect(&m_probeAgain, &QTimer::timeout, this, [this] { Probe(kStillShown); });
}

LiveWebView::~LiveWebView()
{
    m_view->removeEventFilter(this);
}

void LiveWebView::Navigate(const QUrl& page)
{
    m_page = page;
    if (m_hasDocument)
        WatchLetThrough();
    Load();
}

void LiveWebView::Load()
{
    m_hasDocument = true;
    m_livePage->load(m_page);
}

// The page goes, and its renderer with it: nothing of it runs while the window is closed.
void LiveWebView::Leave()
{
    NewPage();
}

// A new page in the view in place of the one before, which goes with its renderer.
void LiveWebView::NewPage()
{
    StopWatching();
    m_hasDocument = false;
    m_onItsWay = false;
    auto page = std::make_unique<LivePage>(m_profile.get(), *this);
    connect(page.get(), &QWebEnginePage::linkHovered, this,
            [this](const QString& link) { m_hovered = QUrl(link); });
    connect(page.get(), &QWebEnginePage::loadStarted, this, [this] { m_hovered.clear(); });
    connect(page.get(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_onItsWay = false;
        if (!ok)
            return;
        StopWatching();
        m_notice->hide();
    });
    m_view->setPage(page.get());
    m_livePage = std::move(page);
}

// The page shown may run a script that never lets its renderer go, while it runs or as it
// is left for the new page. Until the new page has come, the renderer is asked again and
// again; one that leaves a question unanswered for too long is ended with its page. A
// watch already running goes on: the page it marked is still the one shown.
void LiveWebView::WatchLetThrough()
{
    if (m_watching)
        return;
    m_watching = true;
    Probe(kMarkShown);
}

void LiveWebView::Probe(const char* script)
{
    const int asked = ++m_asked;
    const bool marks = script == kMarkShown;
    const QPointer<LiveWebView> self(this);
    m_livePage->runJavaScript(QString::fromLatin1(script), QWebEngineScript::ApplicationWorld,
                              [self, asked, marks](const QVariant& shown) {
                                  if (!self || self->m_asked != asked)
                                      return;
                                  if (marks || shown.toBool())
                                      self->m_probeAgain.start();
                                  else
                                      self->StopWatching(); // the new page is there
                              });
    m_letThrough.start();
}

void LiveWebView::StopWatching()
{
    m_watching = false;
    ++m_asked; // an answer still on its way means nothing now
    m_letThrough.stop();
    m_probeAgain.stop();
}

bool LiveWebView::Follow(const QUrl& target, QWebEnginePage::NavigationType type, bool mainFrame)
{
    const core::LiveLink link = m_choice.Navigation(target, m_page, m_clock.elapsed());
    if (link == core::LiveLink::OpenOutside)
        m_openOutside(target);
    else if (link == core::LiveLink::Refuse && mainFrame &&
             type == QWebEnginePage::NavigationTypeRedirect)
        SayNotShown(target, m_onItsWay);
    if (link == core::LiveLink::Load && mainFrame)
        m_onItsWay = true;
    return link == core::LiveLink::Load;
}

void LiveWebView::SayNotShown(const QUrl& target, bool byServer)
{
    const int room = screen() ? screen()->size().width() : 1000;
    const QString text =
        byServer ? QStringLiteral("The server sent the live page to another address, which is "
                                  "not shown here: %1")
                 : QStringLiteral("The live page went to another address, which is not shown "
                                  "here: %1");
    m_notice->setText(text.arg(core::CutToWidth(target.toDisplayString(), room)));
    m_notice->show();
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
            m_choice.Pressed(static_cast<QMouseEvent*>(event)->button(), m_hovered,
                             m_clock.elapsed());
        break;
    case QEvent::MouseButtonRelease:
        if (watched != m_view.get())
            m_choice.Released(static_cast<QMouseEvent*>(event)->button(), m_hovered,
                              m_clock.elapsed());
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
    m_livePage->runJavaScript(QString::fromLatin1(kFocusedLink), QWebEngineScript::ApplicationWorld,
                              [self](const QVariant& link) {
                                  if (!self)
                                      return;
                                  const QUrl held = self->m_choice.FocusedLink(
                                      QUrl(link.toString()), self->m_clock.elapsed());
                                  if (!held.isEmpty())
                                      self->m_openOutside(held);
                              });
}

// The module's entry: the program asks it for the view when the live page is first shown.
class LiveViewModule : public QObject, public LiveViewPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TORVALE_LIVE_VIEW_PLUGIN_IID)
    Q_INTERFACES(LiveViewPlugin)

  public:
    LiveNavigator* MakeView(Opener openOutside, const QUrl& server, QWidget* parent) override
    {
        return new LiveWebView(std::move(openOutside), server, parent);
    }
};

#include "LiveWebView.moc"
