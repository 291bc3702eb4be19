// Reads arbitrary bytes as a server's reply to a download, fed in pieces of a size the first byte
// gives: its head, then its body through the framing the head names. No crash, no payload beyond
// the bytes fed, and a body with a length that is complete holds exactly that length.
#include "CTNHttpBodyReader_p.h"
#include "TNHttpResponseHead_p.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 64;
    QByteArray reply(reinterpret_cast<const char*>(data + 1), int(size - 1));

    STNHttpResponseHead head;
    if (takeHttpResponseHead(reply, head) != ETNHeadRead::Complete)
        return 0;
    if (head.status < 100 || head.status > 999)
        std::abort();
    CTNHttpBodyReader body;
    if (!body.frame(head))
        return 0;
    qint64 payload = 0;
    const CTNHttpBodyReader::Sink sink = [&](const char* bytes, qint64 length) {
        if (length <= 0 || bytes < reply.constData() || bytes + length > reply.constData() + reply.size())
            std::abort();
        payload += length;
        return true;
    };
    for (int at = 0; at < reply.size(); at += int(piece)) {
        const int length = qMin(int(piece), reply.size() - at);
        if (body.feed(reply.constData() + at, length, sink) != CTNHttpBodyReader::EFeed::Taken)
            return 0;
    }
    if (payload > reply.size())
        std::abort();
    if (body.isComplete() && body.total() >= 0 && payload != body.total())
        std::abort();
    return 0;
}
