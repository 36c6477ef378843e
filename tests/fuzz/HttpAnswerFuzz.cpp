// An answer from a web server, read as its connection brings it: the first byte sets the size
// of the pieces and the second the largest body, the rest is the connection's bytes.
#include "FuzzSupport.h"

#include "platform/HttpAnswerReader.h"

#include <algorithm>

namespace {

struct Read
{
    bool failed;
    int status;
    QByteArray body;
    QString error;
    bool operator==(const Read&) const = default;
};

Read ReadAnswer(const QByteArray& raw, qint64 maxBody, qsizetype piece)
{
    platform::HttpAnswerReader reader(maxBody);
    for (qsizetype at = 0; at < raw.size() && !reader.Done(); at += piece) {
        reader.Feed(QByteArrayView(raw).sliced(at, std::min(piece, raw.size() - at)));
        fuzz::Check(maxBody == 0 || reader.Body().size() <= maxBody,
                    "no more of the body is kept than the largest");
    }
    if (!reader.Done())
        reader.End();
    fuzz::Check(reader.Done(), "the connection's end ends the answer");
    fuzz::Check(reader.Failed() == !reader.Error().isEmpty(), "a failure says why");
    fuzz::Check(!reader.Failed() || reader.Body().isEmpty(), "nothing of a failed answer is kept");
    fuzz::Check(reader.Failed() || (reader.Status() >= 200 && reader.Status() <= 999),
                "an answer has a final status");
    return {reader.Failed(), reader.Status(), reader.Body(), reader.Error()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    const qsizetype piece = 1 + input.Byte();
    const qint64 maxBody = qint64(input.Byte()) * 64;
    const QByteArray raw = input.Rest();
    const Read inPieces = ReadAnswer(raw, maxBody, piece);
    const Read atOnce = ReadAnswer(raw, maxBody, raw.size() + 1);
    fuzz::Check(inPieces == atOnce, "the pieces it comes in change nothing",
                inPieces.error + " / " + atOnce.error);
    return 0;
}
