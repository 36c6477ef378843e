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
class UpdateServer : public QObject
{
    Q_OBJECT
  public:
    // programVersion: the newest program version to announce; empty repeats the client's.
    UpdateServer(const QString& folder, const QString& programVersion);

    bool Listen(quint16 port);
    quint16 Port() const { return server_.serverPort(); }
    QString ErrorString() const { return server_.errorString(); }

  private:
    struct Answer
    {
        int status = 200;
        QByteArray body;
    };

    void OnNewConnection();
    void OnReadyRead(QTcpSocket* socket);
    Answer Respond(const QByteArray& method, const QByteArray& target) const;
    Answer StatusAnswer(const QByteArray& query) const;
    Answer FileAnswer(const QString& name) const;
    // The update files of the folder by number.
    QMap<int, QString> UpdateFiles() const;

    static constexpr qsizetype kMaxRequest = 16 * 1024;

    QDir folder_;
    QString programVersion_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};
