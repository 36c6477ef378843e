#pragma once

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QTcpServer>

class QTcpSocket;

// Serves the update files "upNNNN.tvl" of one folder under /files/ and answers every other
// GET as the status request: "mailed" when p5 is "mail", "white" while p1 (the data version)
// is below the highest file number, else "noupdate". HTTP/1.1 on 127.0.0.1, one request per
// connection. The folder is read anew for each request, so files may be added while it runs.
// With a web folder it also serves the product's web server files from it: "/odds/<name>" and
// "/livescore/<name>" (names "id1-id2-tour-round.txt" only) and "/live.html", whose
// "<!--served-->" becomes the time of the answer.
// For tests it can serve one file cut off once: the first request for it gets only its first
// lines, without a length, and the connection closes as if the body were whole.
class UpdateServer : public QObject
{
    Q_OBJECT
  public:
    // programVersion: the newest program version to announce; empty repeats the client's.
    UpdateServer(const QString& folder, const QString& programVersion);

    bool Listen(quint16 port);
    // The next request for file `name` gets only its first `lines` lines.
    void CutOnce(const QString& name, int lines);
    void SetWebFolder(const QString& folder)
    {
        m_web = QDir(folder);
        m_hasWeb = true;
    }
    quint16 Port() const { return m_server.serverPort(); }
    QString ErrorString() const { return m_server.errorString(); }

  private:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        bool withLength = true;
        QByteArray contentType = "text/plain; charset=utf-8";
    };

    void OnNewConnection();
    void OnReadyRead(QTcpSocket* socket);
    Answer Respond(const QByteArray& method, const QByteArray& target);
    Answer StatusAnswer(const QByteArray& query) const;
    Answer FileAnswer(const QString& name);
    Answer WebAnswer(const QByteArray& path) const;
    // The update files of the folder by number.
    QMap<int, QString> UpdateFiles() const;

    static constexpr qsizetype kMaxRequest = 16 * 1024;

    QDir m_folder;
    QDir m_web;
    bool m_hasWeb = false;
    QString m_programVersion;
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QString m_cutName;
    int m_cutLines = 0;
};
