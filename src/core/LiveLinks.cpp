#include "core/LiveLinks.h"

namespace core {

namespace {

int PortOf(const QUrl& url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool IsWeb(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

bool Openable(const QUrl& url)
{
    return IsWeb(url) || url.scheme() == QLatin1String("mailto");
}

} // namespace

bool OnLiveServer(const QUrl& request, const QUrl& page)
{
    return IsWeb(request) && request.scheme() == page.scheme() && !request.host().isEmpty() &&
           request.host().compare(page.host(), Qt::CaseInsensitive) == 0 &&
           PortOf(request) == PortOf(page);
}

QStringList LiveEngineSwitches(const QUrl& page)
{
    QString bypass = QStringLiteral("<-loopback>");
    if (IsWeb(page) && !page.host().isEmpty()) {
        QUrl server;
        server.setScheme(page.scheme());
        server.setHost(page.host());
        server.setPort(PortOf(page));
        bypass += ',' + server.toString(QUrl::FullyEncoded);
    }
    // Nothing listens on port 0, so a connection there is refused at once. The key log switch
    // names no file: the engine takes it before SSLKEYLOGFILE, which it reads only when its
    // network service starts, with the first page shown, long after the variables are back.
    return {QStringLiteral("--proxy-server=http://127.0.0.1:0"),
            QStringLiteral("--proxy-bypass-list=") + bypass,
            QStringLiteral("--force-webrtc-ip-handling-policy=disable_non_proxied_udp"),
            QStringLiteral("--ssl-key-log-file=")};
}

QStringList SplitEngineSwitches(const QString& text)
{
    QStringList switches;
    QString word;
    bool quoted = false;
    bool started = false; // a word is open, an empty pair of quotes too
    for (const QChar c : text) {
        if (c == '"') {
            quoted = !quoted;
            started = true;
        } else if (c == ' ' && !quoted) {
            if (started)
                switches << word;
            word.clear();
            started = false;
        } else {
            word += c;
            started = true;
        }
    }
    if (!word.isEmpty())
        switches << word;
    return switches;
}

namespace {

// Whether `word` is a switch that chooses the engine's proxy or how it finds one, or the file
// the secrets of its secure connections go to. A switch begins with one dash or two, and its
// value follows an equals sign.
bool SetAside(const QString& word)
{
    static const QStringList names = {
        QStringLiteral("proxy-server"),     QStringLiteral("proxy-bypass-list"),
        QStringLiteral("no-proxy-server"),  QStringLiteral("proxy-auto-detect"),
        QStringLiteral("proxy-pac-url"),    QStringLiteral("winhttp-proxy-resolver"),
        QStringLiteral("ssl-key-log-file"),
    };
    if (!word.startsWith('-'))
        return false;
    const QString name = word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1).section('=', 0, 0);
    return names.contains(name);
}

// `word` as the engine's reading of the variable gives it back.
QString Quoted(const QString& word)
{
    return word.isEmpty() || word.contains(' ') ? '"' + word + '"' : word;
}

} // namespace

QString LiveEngineVariable(const QString& inherited, const QUrl& page)
{
    QStringList words;
    for (const QString& word : SplitEngineSwitches(inherited)) {
        if (word == QLatin1String("--"))
            break;
        if (!SetAside(word))
            words << Quoted(word);
    }
    words << LiveEngineSwitches(page);
    return words.join(' ');
}

void LiveLinkChoice::Pressed(Qt::MouseButton button, const QUrl& hovered, qint64 now)
{
    Forget();
    if (button != Qt::LeftButton)
        return;
    m_step = Step::Pressed;
    m_at = now;
    m_link = hovered;
}

void LiveLinkChoice::Released(Qt::MouseButton button, const QUrl& hovered, qint64 now)
{
    if (m_step != Step::Pressed || button != Qt::LeftButton || hovered != m_link) {
        Forget();
        return;
    }
    m_step = Step::Clicked;
    m_at = now;
    m_linkKnown = true;
}

void LiveLinkChoice::EnterPressed(qint64 now)
{
    Forget();
    m_step = Step::Entered;
    m_at = now;
}

QUrl LiveLinkChoice::FocusedLink(const QUrl& link, qint64 now)
{
    if (m_step != Step::Entered || m_linkKnown)
        return {}; // a newer press came first, or the choice is spent
    m_linkKnown = true;
    m_link = link;
    const QUrl held = m_held;
    m_held.clear();
    if (held.isEmpty() || !Fresh(now) || link.isEmpty() || held != link)
        return {};
    Forget();
    return held;
}

LiveLink LiveLinkChoice::Navigation(const QUrl& target, const QUrl& page, qint64 now)
{
    if (OnLiveServer(target, page))
        return LiveLink::Load;
    if (!Openable(target) || !Fresh(now))
        return LiveLink::Refuse;
    if (m_step == Step::Entered && !m_linkKnown) {
        m_held = target;
        return LiveLink::Refuse;
    }
    if (!m_linkKnown)
        return LiveLink::Refuse; // a press, not yet a click
    if (m_link.isEmpty() || target != m_link)
        return LiveLink::Refuse;
    Forget();
    return LiveLink::OpenOutside;
}

bool LiveLinkChoice::Fresh(qint64 now) const
{
    return m_step != Step::None && now >= m_at && now - m_at <= kValidMs;
}

void LiveLinkChoice::Forget()
{
    m_step = Step::None;
    m_at = -1;
    m_linkKnown = false;
    m_link.clear();
    m_held.clear();
}

} // namespace core
