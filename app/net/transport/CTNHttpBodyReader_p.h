#pragma once

#include <QByteArray>

#include <functional>

struct STNHttpResponseHead;

// Finds the payload of an HTTP/1.x reply body as its bytes arrive: the Content-Length bytes, the
// data of its chunks up to the last one and its trailer, or everything until the server closes.
// Payload goes to the sink as spans of the bytes fed, without copies.
class CTNHttpBodyReader {
public:
    using Sink = std::function<bool(const char* data, qint64 size)>;
    enum class EFeed { Taken, Malformed, Refused };

    // How the head frames its body; false for a framing no reader can follow (a transfer coding
    // other than chunked, an unreadable or contradicting Content-Length). A reply to which no body
    // belongs (1xx, 204, 304) is empty whatever its head says.
    bool frame(const STNHttpResponseHead& head);
    // Bytes of the body in arrival order; those after its end are ignored. Refused when the sink
    // answered false.
    EFeed feed(const char* data, qint64 size, const Sink& sink);

    bool isComplete() const { return m_state == EState::Done; }
    // No length and no chunks: the body is whatever arrives before the server closes.
    bool endsAtClose() const { return m_state == EState::UntilClose; }
    // The payload's size when the head says it; -1 otherwise.
    qint64 total() const { return m_total; }

private:
    enum class EState { Length, UntilClose, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };

    // Collects one CRLF-ended line; true once it is whole (in m_line, without its end).
    bool takeLine(const char*& data, qint64& size, bool& tooLong);
    EFeed endLine();

    EState m_state = EState::Done;
    qint64 m_total = -1;
    qint64 m_remaining = 0;
    QByteArray m_line;
    int m_trailerBytes = 0;
};
