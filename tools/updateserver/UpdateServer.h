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
    quint16 Port() const { return server_.serverPort(); }
    QString ErrorString() const { return server_.errorString(); }

  private:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        bool withLength = true;
    };

    void OnNewConnection();
    void OnReadyRead(QTcpSocket* socket);
    Answer Respond(const QByteArray& method, const QByteArray& target);
    Answer StatusAnswer(const QByteArray& query) const;
    Answer FileAnswer(const QString& name);
    // The update files of the folder by number.
    QMap<int, QString> UpdateFiles() const;

    static constexpr qsizetype kMaxRequest = 16 * 1024;

    QDir folder_;
    QString programVersion_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QString cutName_;
    int cutLines_ = 0;
};
