#include "CTNHttpBodyReader_p.h"
#include "TNHttpResponseHead_p.h"

#include <gtest/gtest.h>

namespace {

STNHttpResponseHead headOf(const QByteArray& text)
{
    QByteArray buffer = text + "\r\n";
    STNHttpResponseHead head;
    EXPECT_EQ(takeHttpResponseHead(buffer, head), ETNHeadRead::Complete) << text.constData();
    return head;
}

struct SFed {
    CTNHttpBodyReader::EFeed last = CTNHttpBodyReader::EFeed::Taken;
    QByteArray payload;
    bool complete = false;
};

// Feeds the body in pieces split at the given places.
SFed feedInPieces(const QByteArray& headText, const QByteArray& body, const QList<int>& splits)
{
    CTNHttpBodyReader reader;
    EXPECT_TRUE(reader.frame(headOf(headText)));
    SFed fed;
    int from = 0;
    QList<int> ends = splits;
    ends.append(body.size());
    for (const int end : ends) {
        fed.last = reader.feed(body.constData() + from, end - from, [&](const char* data, qint64 size) {
            fed.payload.append(data, int(size));
            return true;
        });
        if (fed.last != CTNHttpBodyReader::EFeed::Taken)
            break;
        from = end;
    }
    fed.complete = reader.isComplete();
    return fed;
}

TEST(CTNHttpBodyReaderTest, AHeadIsTakenWholeOrNotAtAll)
{
    QByteArray buffer = "HTTP/1.1 302 Found\r\nLocation: /next\r\nX-Empty:\r\n\r\nbody";
    STNHttpResponseHead head;
    ASSERT_EQ(takeHttpResponseHead(buffer, head), ETNHeadRead::Complete);
    EXPECT_EQ(head.status, 302);
    EXPECT_EQ(head.reason, "Found");
    EXPECT_EQ(head.header("location"), "/next");
    EXPECT_TRUE(head.hasHeader("X-EMPTY"));
    EXPECT_FALSE(head.hasHeader("Content-Length"));
    EXPECT_EQ(buffer, "body");

    struct SCase {
        const char* name;
        QByteArray bytes;
        ETNHeadRead read;
    };
    const SCase cases[] = {
        { "not yet ended", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", ETNHeadRead::Incomplete },
        { "no reason", "HTTP/1.0 204\r\n\r\n", ETNHeadRead::Complete },
        { "another protocol", "ICY 200 OK\r\n\r\n", ETNHeadRead::Malformed },
        { "a two-digit status", "HTTP/1.1 20 OK\r\n\r\n", ETNHeadRead::Malformed },
        { "a status below 100", "HTTP/1.1 099 OK\r\n\r\n", ETNHeadRead::Malformed },
        { "a status with letters", "HTTP/1.1 2x0 OK\r\n\r\n", ETNHeadRead::Malformed },
        { "a status run into its reason", "HTTP/1.1 2000K\r\n\r\n", ETNHeadRead::Malformed },
        { "a header without a name", "HTTP/1.1 200 OK\r\n: x\r\n\r\n", ETNHeadRead::Malformed },
        { "a header without a colon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", ETNHeadRead::Malformed },
        { "an endless head", "HTTP/1.1 200 OK\r\nX: " + QByteArray(70000, 'a'), ETNHeadRead::Malformed },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.bytes;
        STNHttpResponseHead read;
        EXPECT_EQ(takeHttpResponseHead(bytes, read), c.read);
        if (c.read != ETNHeadRead::Complete) {
            EXPECT_EQ(bytes, c.bytes);
        }
    }
}

TEST(CTNHttpBodyReaderTest, AChunkedBodyIsReadHoweverItsBytesArrive)
{
    const QByteArray body = "5;name=value\r\nhello\r\n1A\r\n" + QByteArray(26, 'z') + "\r\n0\r\nX-Sum: 1\r\n\r\nnext";
    const QByteArray payload = "hello" + QByteArray(26, 'z');
    const SFed whole = feedInPieces("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n", body, {});
    EXPECT_EQ(whole.payload, payload);
    EXPECT_TRUE(whole.complete);
    for (int split = 1; split < body.size(); ++split) {
        for (const int second : { split, qMin(split + 3, body.size()) }) {
            SCOPED_TRACE(testing::Message() << split << " " << second);
            const SFed fed
                = feedInPieces("HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n", body, { split, second });
            EXPECT_EQ(fed.last, CTNHttpBodyReader::EFeed::Taken);
            EXPECT_EQ(fed.payload, payload);
            EXPECT_TRUE(fed.complete);
        }
    }
}

TEST(CTNHttpBodyReaderTest, TheHeadDecidesWhereTheBodyEnds)
{
    const SFed sized = feedInPieces("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n", "abcdEXTRA", { 2 });
    EXPECT_EQ(sized.payload, "abcd");
    EXPECT_TRUE(sized.complete);

    const SFed open = feedInPieces("HTTP/1.1 200 OK\r\n", "all of it", { 3 });
    EXPECT_EQ(open.payload, "all of it");
    EXPECT_FALSE(open.complete);

    CTNHttpBodyReader reader;
    ASSERT_TRUE(reader.frame(headOf("HTTP/1.1 200 OK\r\n")));
    EXPECT_TRUE(reader.endsAtClose());
    EXPECT_EQ(reader.total(), -1);
    ASSERT_TRUE(reader.frame(headOf("HTTP/1.1 200 OK\r\nContent-Length: 9\r\ncontent-length: 9\r\n")));
    EXPECT_EQ(reader.total(), 9);
    // No body belongs to these, whatever the head says.
    for (const QByteArray& head : { QByteArray("HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n"),
             QByteArray("HTTP/1.1 304 Not Modified\r\nTransfer-Encoding: chunked\r\n") }) {
        ASSERT_TRUE(reader.frame(headOf(head)));
        EXPECT_TRUE(reader.isComplete());
        EXPECT_EQ(reader.total(), 0);
    }
    for (const QByteArray& head : { QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n"),
             QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nContent-Length: 5\r\n"),
             QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -4\r\n"),
             QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n") }) {
        SCOPED_TRACE(head.constData());
        EXPECT_FALSE(reader.frame(headOf(head)));
    }
}

TEST(CTNHttpBodyReaderTest, BrokenChunksAndRefusedPayloadStopTheBody)
{
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n";
    const QByteArray cases[] = {
        "zz\r\nhello\r\n0\r\n\r\n",
        "\r\n",
        "5\r\nhelloXY0\r\n\r\n",
        "-5\r\nhello\r\n0\r\n\r\n",
        "FFFFFFFFFFFFFFFF\r\n",
        QByteArray(5000, '1'),
    };
    for (const QByteArray& body : cases) {
        SCOPED_TRACE(body.left(40).constData());
        EXPECT_EQ(feedInPieces(chunked, body, {}).last, CTNHttpBodyReader::EFeed::Malformed);
    }

    CTNHttpBodyReader reader;
    ASSERT_TRUE(reader.frame(headOf("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n")));
    EXPECT_EQ(reader.feed("abc", 3, [](const char*, qint64) { return false; }), CTNHttpBodyReader::EFeed::Refused);
}

} // namespace
