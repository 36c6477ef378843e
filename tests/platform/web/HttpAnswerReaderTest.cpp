/*
 * Checks HttpAnswerReader against a table of raw server answers. Each answer is fed in pieces the
 * way a connection delivers it, followed by a close. Every case is read one byte at a time, in
 * pieces of 7 bytes, and all at once. Each reading must give the same status, body and
 * plain-worded error.
 */
#include "platform/HttpAnswerReader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::HttpAnswerReader;

// Status stays 0 whenever the reader failed, so a case expects either a status or an error, never
// both.
struct Outcome
{
    int status = 0;
    QByteArray body;
    QString error;
};

// Reads `raw` as a connection would bring it, in pieces of `piece` bytes, then its close.
Outcome Read(const QByteArray& raw, qint64 maxBody, qsizetype piece)
{
    HttpAnswerReader reader(maxBody);
    // Feeding stops once the reader is done, so bytes past a stated length are never handed on.
    // The last piece is trimmed to what remains: 10 bytes in pieces of 7 give slices 0 to 7 and 7
    // to 10.
    for (qsizetype at = 0; at < raw.size() && !reader.Done(); at += piece)
        reader.Feed(QByteArrayView(raw).sliced(at, std::min(piece, raw.size() - at)));
    // End stands for the server closing the connection. It is needed only when the bytes alone did
    // not finish the answer, as with a body that runs until the close.
    if (!reader.Done())
        reader.End();
    EXPECT_TRUE(reader.Done());
    return {reader.Failed() ? 0 : reader.Status(), reader.Body(), reader.Error()};
}

// zlib's stream of `text`, and the bare deflate stream inside it.
QByteArray Zlib(const QByteArray& text)
{
    // qCompress puts a 4-byte length in front of the zlib stream, so dropping those bytes leaves
    // the stream that a server would send.
    return qCompress(text).mid(4);
}
QByteArray RawDeflate(const QByteArray& text)
{
    // A zlib stream has a 2-byte head and a 4-byte Adler-32 check at its end. Cutting both away
    // leaves bare deflate.
    return Zlib(text).mid(2).chopped(4);
}

TEST(HttpAnswerReader, ReadsEveryFramingAndFailsInPlainWords)
{
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    struct Case
    {
        const char* name;
        QByteArray raw;
        int status;
        QByteArray body;
        QString error;
        // By default the largest body is 1 KB, so a 1025-byte body fails. Two packed cases raise
        // the limit to 1 MB.
        qint64 maxBody = 1024;
    };
    // The header case sends 12 * 1024 lines of 6 bytes, which is 73728 bytes and past the 65536 of
    // 64 KB. The 12 MB packed case must fail as a decompression failure, while the 2 MB one fails
    // as an answer too large.
    const Case cases[] = {
        {"a length, and nothing read past it", ok + "Content-Length: 5\r\n\r\nhello, more", 200,
         "hello", ""},
        {"chunks with an extension and a trailer",
         ok +
             "Transfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n6\r\n world\r\n0\r\nT: 1\r\n\r\n",
         200, "hello world", ""},
        {"until the connection closes", ok + "\r\nall of it", 200, "all of it", ""},
        {"an interim answer first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno", 404,
         "no", ""},
        {"bare line feeds and a folded header",
         "HTTP/1.0 200 OK\nX-A: 1\n  more\nContent-Length: 1\n\nz", 200, "z", ""},
        {"no body after 204", "HTTP/1.1 204 No Content\r\n\r\n", 204, "", ""},
        {"deflate with zlib's head", ok + "Content-Encoding: deflate\r\n\r\n" + Zlib("packed"), 200,
         "packed", ""},
        {"deflate without it", ok + "Content-Encoding: deflate\r\n\r\n" + RawDeflate("packed"), 200,
         "packed", ""},
        {"not HTTP", "SSH-2.0-server\r\n\r\n", 0, "", "The server's answer is not HTTP."},
        {"a signed length", ok + "Content-Length: -1\r\n\r\n", 0, "",
         "The server's answer states no valid length."},
        {"broken off", ok + "Content-Length: 10\r\n\r\nabc", 0, "",
         "The connection broke off after 3 of 10 bytes."},
        {"chunks broken off", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhel", 0, "",
         "The connection closed in the middle of the answer."},
        {"closed at once", "", 0, "", "The server closed the connection without an answer."},
        {"closed in the header", ok + "Content-", 0, "",
         "The connection closed in the answer's header."},
        {"a header of short lines beyond the largest",
         ok + QByteArray("X: y\r\n").repeated(12 * 1024) + "\r\n", 0, "",
         "The answer's header is larger than 64 KB."},
        {"a body beyond the largest, without a length", ok + "\r\n" + QByteArray(1025, 'x'), 0, "",
         "The answer is larger than 1 KB."},
        {"packed as nothing known", ok + "Content-Encoding: br\r\n\r\nxx", 0, "",
         "Decompression failed"},
        {"a packed stream cut short, its length matching",
         ok + "Content-Encoding: deflate\r\nContent-Length: 4\r\n\r\n" + Zlib("packed").left(4), 0,
         "", "The packed answer breaks off before its end."},
        {"a packed stream cut short by the close",
         ok + "Content-Encoding: deflate\r\n\r\n" + Zlib("packed").left(4), 0, "",
         "The packed answer breaks off before its end."},
        {"a bomb beyond the largest body, however its bytes come",
         ok + "Content-Encoding: deflate\r\n\r\n" + Zlib(QByteArray(12 * 1024 * 1024, 'f')), 0, "",
         "Decompression failed", 1024 * 1024},
        {"packed beyond the largest body, not a bomb",
         ok + "Content-Encoding: deflate\r\n\r\n" + Zlib(QByteArray(2 * 1024 * 1024, 'f')), 0, "",
         "The answer is larger than 1 MB.", 1024 * 1024},
        {"an empty body packed as nothing", ok + "Content-Encoding: gzip\r\n\r\n", 200, "", ""},
        {"two different lengths", ok + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab", 0, "",
         "The server's answer states two different lengths."},
        {"the same length twice", ok + "Content-Length: 2\r\ncontent-length: 2\r\n\r\nab", 200,
         "ab", ""},
        {"a chunk size with 0x", ok + "Transfer-Encoding: chunked\r\n\r\n0x2\r\nab\r\n0\r\n\r\n", 0,
         "", "The server's answer is not HTTP."},
        {"a chunk size with a sign", ok + "Transfer-Encoding: chunked\r\n\r\n+2\r\nab\r\n0\r\n\r\n",
         0, "", "The server's answer is not HTTP."},
        {"chunks in any case",
         ok + "Transfer-Encoding: Chunked\r\n\r\nA\r\n0123456789\r\n0\r\n\r\n", 200, "0123456789",
         ""},
        {"a transfer coding besides chunks",
         ok + "Transfer-Encoding: gzip, chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n", 0, "",
         "The server's answer is framed in a way not read here: a transfer coding other than "
         "chunks alone."},
        {"chunks named twice",
         ok +
             "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n",
         0, "",
         "The server's answer is framed in a way not read here: a transfer coding other than "
         "chunks alone."},
    };
    for (const Case& c : cases) {
        // Piece size 1 splits every CR from its LF. Size 7 cuts across lines and chunk sizes. Size
        // plus one gives the whole answer in one piece, and for the empty answer nothing is fed,
        // so only End runs.
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), c.raw.size() + 1}) {
            SCOPED_TRACE(std::string(c.name) + ", in pieces of " + std::to_string(piece));
            const Outcome outcome = Read(c.raw, c.maxBody, piece);
            EXPECT_EQ(outcome.status, c.status);
            EXPECT_EQ(outcome.body, c.body);
            // The texts are compared as std::string so that gtest prints both in readable form
            // when they differ.
            EXPECT_EQ(outcome.error.toStdString(), c.error.toStdString());
        }
    }
}

} // namespace
