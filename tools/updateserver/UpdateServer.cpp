/*
 * Runs a localhost HTTP server that collects each connection's bytes until the header ends,
 * answers one request and then closes. OnNewConnection registers sockets in m_pending, and
 * OnReadyRead parses the request line and passes the method and target to Respond. Respond routes
 * the request to FileAnswer, WebAnswer or StatusAnswer. UpdateFiles rescans the folder on every
 * call, so status answers and file lookups both see files added while the server runs. The cut set
 * by CutOnce is shared state, used up by the first matching FileAnswer.
 */
#include "UpdateServer.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTime>
#include <QUrlQuery>

#include <cstdio>

namespace {

// Names only the statuses the answers here produce; any other code is sent as "Error".
QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    default:
        return "Error";
    }
}

} // namespace

UpdateServer::UpdateServer(const QString& folder, const QString& programVersion)
    : m_folder(folder), m_programVersion(programVersion)
{
    connect(&m_server, &QTcpServer::newConnection, this, &UpdateServer::OnNewConnection);
}

bool UpdateServer::Listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void UpdateServer::CutOnce(const QString& name, int lines)
{
    m_cutName = name;
    m_cutLines = lines;
}

void UpdateServer::OnNewConnection()
{
    // Loops because one newConnection signal can leave several connections queued.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Parenting ties the socket's lifetime to the server; the disconnected handler frees it
        // sooner with deleteLater.
        socket->setParent(this);
        m_pending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void UpdateServer::OnReadyRead(QTcpSocket* socket)
{
    const auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return; // already answered
    it->append(socket->readAll());
    const qsizetype end = it->indexOf("\r\n\r\n");
    // Waits for more data until the blank line arrives; once the buffer passes kMaxRequest without
    // it, the request falls through and gets a 400.
    if (end < 0 && it->size() <= kMaxRequest)
        return;
    // With no header end, left(0) yields one empty element, so the size check fails and the log
    // shows empty fields.
    const QList<QByteArray> requestLine = it->left(end < 0 ? 0 : it->indexOf("\r\n")).split(' ');
    // Erased before answering, so any further readyRead on this socket returns early.
    m_pending.erase(it);

    const Answer answer = end < 0 || requestLine.size() != 3
                              ? Answer{400, "bad request\n"}
                              : Respond(requestLine[0], requestLine[1]);
    std::fprintf(stderr, "%s %s %d\n", requestLine.value(0).constData(),
                 requestLine.value(1).constData(), answer.status);
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                     ReasonPhrase(answer.status) + "\r\n";
    out += "Content-Type: " + answer.contentType + "\r\n";
    // Without Content-Length the client can detect the body's end only from the closed connection,
    // which is how a cut file looks whole.
    if (answer.withLength)
        out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n" + answer.body;
    socket->write(out);
    socket->disconnectFromHost();
}

UpdateServer::Answer UpdateServer::Respond(const QByteArray& method, const QByteArray& target)
{
    if (method != "GET")
        return {405, "only GET\n"};
    // The query is split off, so "/files/up0012.tvl?x=1" gives path "/files/up0012.tvl", and
    // mid(7) then leaves "up0012.tvl".
    const qsizetype question = target.indexOf('?');
    const QByteArray path = question < 0 ? target : target.left(question);
    if (path.startsWith("/files/"))
        return FileAnswer(QString::fromLatin1(path.mid(7)));
    if (m_hasWeb &&
        (path.startsWith("/odds/") || path.startsWith("/livescore/") || path == "/live.html"))
        return WebAnswer(path);
    // Every other GET, including "/", gets the status answer.
    return StatusAnswer(question < 0 ? QByteArray() : target.mid(question + 1));
}

QMap<int, QString> UpdateServer::UpdateFiles() const
{
    // Exactly four digits, without regard to case: "UP0012.TVL" maps to 12, and a later name with
    // the same number replaces the earlier one.
    static const QRegularExpression pattern(QStringLiteral("^up([0-9]{4})\\.tvl$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QMap<int, QString> files;
    for (const QString& name : m_folder.entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch())
            files.insert(match.captured(1).toInt(), name);
    }
    return files;
}

UpdateServer::Answer UpdateServer::StatusAnswer(const QByteArray& query) const
{
    const QUrlQuery values(QString::fromLatin1(query));
    const auto value = [&values](const char* key) {
        return values.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    const QMap<int, QString> files = UpdateFiles();
    const int newest = files.isEmpty() ? 0 : files.lastKey();
    bool isNumber = false;
    // For example, with up0012.tvl present, p1=11 gives "white" and p1=12 gives "noupdate"; a
    // non-numeric p1 never gives "white", and p5=mail overrides both.
    const int version = value("p1").toInt(&isNumber);

    QByteArray word = "noupdate";
    if (value("p5") == QLatin1String("mail"))
        word = "mailed";
    else if (isNumber && version < newest)
        word = "white";
    const QString programVersion = m_programVersion.isEmpty() ? value("p4") : m_programVersion;
    // The date comes from the highest-numbered file.
    const QString written = files.isEmpty() ? QString()
                                            : QFileInfo(m_folder.filePath(files.last()))
                                                  .lastModified()
                                                  .toString(QStringLiteral("dd.MM.yyyy"));
    // The body's lines are the word, the newest number, the download base URL, the program
    // version, two empty lines, the date and the file count.
    QByteArray body = word + "\r\n" + QByteArray::number(newest) + "\r\n";
    body += "http://127.0.0.1:" + QByteArray::number(Port()) + "/files/\r\n";
    body += programVersion.toUtf8() + "\r\n\r\n\r\n";
    body += written.toUtf8() + "\r\n" + QByteArray::number(files.size()) + " files\r\n";
    return {200, body};
}

UpdateServer::Answer UpdateServer::WebAnswer(const QByteArray& path) const
{
    if (path == "/live.html") {
        QFile page(m_web.filePath(QStringLiteral("live.html")));
        if (!page.open(QIODevice::ReadOnly))
            return {404, "no live page\n"};
        QByteArray body = page.readAll();
        body.replace("<!--served-->",
                     QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toUtf8());
        return {200, body, true, "text/html; charset=utf-8"};
    }
    // Only match file names: nothing outside the two folders can be named.
    static const QRegularExpression name(
        QStringLiteral("^/(odds|livescore)/([0-9]+-){3}[0-9]+\\.txt$"));
    const QString wanted = QString::fromLatin1(path);
    if (!name.match(wanted).hasMatch())
        return {404, "no such file\n"};
    // mid(1) drops the leading slash so the path resolves inside the web folder.
    QFile file(m_web.filePath(wanted.mid(1)));
    if (!file.open(QIODevice::ReadOnly))
        return {404, "no such file\n"};
    return {200, file.readAll()};
}

UpdateServer::Answer UpdateServer::FileAnswer(const QString& name)
{
    // Only the folder's own update files, found without regard to case.
    const QMap<int, QString> files = UpdateFiles();
    for (const QString& file : files) {
        if (file.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile content(m_folder.filePath(file));
        // A file that fails to open ends the search with a 404.
        if (!content.open(QIODevice::ReadOnly))
            break;
        if (file.compare(m_cutName, Qt::CaseInsensitive) != 0)
            return {200, content.readAll()};
        // Clearing the name makes the cut happen once; later requests get the whole file.
        m_cutName.clear();
        QByteArray part;
        // A line count of 0 sends an empty body.
        for (int i = 0; i < m_cutLines && !content.atEnd(); ++i)
            part += content.readLine();
        return {200, part, false};
    }
    return {404, "no such update file\n"};
}
