/*
 * Tests the reader that splits a web resource into slices of 1 MiB and fetches them with HTTP
 * range requests. A test posts a request for a slice, runs the GUI thread until the reader reports
 * progress, and then takes the slice's bytes or its failed flag. The cases cover slice bounds,
 * reuse of slices in memory, which replies are accepted, and which slices are dropped when too
 * many are held. Readers come from the manager, which gives the same one for the same address, so
 * cases that must not share state use different paths.
 */
#include "CVxRegionWebReader.h"
#include "WebTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::int64_t kSlice = CVxRegionWebReader::kSliceSize;

// A resource whose every byte tells its offset, so that a slice stored at the wrong place shows.
std::string patternOf(std::int64_t first, std::int64_t length)
{
    std::string bytes(std::size_t(length), '\0');
    for (std::int64_t i = 0; i < length; ++i)
        bytes[std::size_t(i)] = char(((first + i) * 7 + (first + i) / 4096) & 0xff);
    return bytes;
}

// Answers ranges of a pattern resource of size bytes without keeping it in memory.
TestHttpHandler patternResource(std::int64_t size)
{
    // size is captured by value, so the handler can outlive the call that made it.
    return [size](const STestHttpRequest& request) {
        STestHttpResponse response;
        const std::size_t dash = request.range.find('-');
        // "bytes=" takes six characters, so "bytes=2097152-2597151" gives 2097152 and 2597151.
        // Both ends must be present, because std::stoll throws on empty text.
        const std::int64_t first = std::stoll(request.range.substr(6, dash - 6));
        const std::int64_t last = std::stoll(request.range.substr(dash + 1));
        response.status = 206;
        response.headers.emplace_back("Content-Range",
            "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
        // Both ends of the range are included, hence the + 1: 0-1048575 is 1048576 bytes.
        response.body = patternOf(first, last - first + 1);
        return response;
    };
}

class CVxRegionWebReaderTest : public WebTest {
protected:
    // Asks for the slice and runs the GUI thread until the answer is in; the slice's bytes.
    CVxByteArray fetch(CVxRegionWebReader& reader, int index, bool* failed)
    {
        // The post fills seen and the wait starts from that value, so an answer that comes in
        // quickly is still noticed.
        std::int32_t seen = 0;
        EXPECT_TRUE(reader.postSliceRequest(index, false, &seen));
        EXPECT_TRUE(pumpUntilProgressPast(seen));
        return reader.getSliceData(index, failed);
    }

    static std::string bytesOf(const CVxByteArray& data)
    {
        // The length is passed explicitly because the data contains zero bytes, which would end a
        // plain C string early.
        return std::string(data.constData(), std::size_t(data.size()));
    }
};

TEST_F(CVxRegionWebReaderTest, ReadsTheSlicesOfAnAddressThroughRangeRequests)
{
    CTestWebServer server;
    // Two full slices and a short one, which makes three slices with valid indexes 0 to 2.
    const std::int64_t size = 2 * kSlice + 500000;
    server.route("/media.mp4", patternResource(size));
    makeManager();
    const CVxString url = CVxString::fromStdString(server.url("/media.mp4"));
    CVxRefPtr<CVxRegionWebReader> reader = manager->getRegionWebReader(url, size);
    ASSERT_TRUE(reader);
    // The size given with a known address is not taken over: after asking with 5 the reader still
    // has three slices.
    EXPECT_EQ(manager->getRegionWebReader(url, 5).get(), reader.get()) << "one reader per address";
    EXPECT_EQ(reader->sliceCount(), 3);
    EXPECT_FALSE(reader->postSliceRequest(-1, false));
    EXPECT_FALSE(reader->postSliceRequest(3, false));

    // Starts as true so that the call has to clear it. A slice nobody asked for is empty but not
    // failed, and callers need the flag to tell the two apart.
    bool failed = true;
    EXPECT_TRUE(reader->getSliceData(2, &failed).isEmpty());
    EXPECT_FALSE(failed);
    const CVxByteArray last = fetch(*reader, 2, &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(bytesOf(last), patternOf(2 * kSlice, 500000));
    const CVxByteArray first = fetch(*reader, 0, &failed);
    EXPECT_EQ(bytesOf(first), patternOf(0, kSlice));

    const std::vector<STestHttpRequest> requests = server.requestsOf("/media.mp4");
    ASSERT_EQ(requests.size(), 2u);
    // The last slice starts at 2 * 1048576 = 2097152 and ends with the resource at 2097152 +
    // 500000 - 1 = 2597151, not at a full slice. It comes first because it was asked for first.
    EXPECT_EQ(requests[0].range, "bytes=2097152-2597151");
    EXPECT_EQ(requests[1].range, "bytes=0-1048575");

    // A slice in memory is answered without a request.
    std::int32_t seen = 0;
    ASSERT_TRUE(reader->postSliceRequest(2, false, &seen));
    EXPECT_TRUE(pumpUntilProgressPast(seen));
    // Progress is reported for a slice already in memory too, so a caller can wait in the same way
    // whether or not a request was needed.
    EXPECT_EQ(server.requestCount("/media.mp4"), 2);
}

// Replies are stored only where the request asked, only in full, and no larger than the slice,
// whatever their Content-Range claims.
TEST_F(CVxRegionWebReaderTest, StoresOnlyTheRequestedSliceOfAReply)
{
    // Three slices let the test ask for the middle one, bytes 1048576 to 2097151, and watch a
    // neighbour on either side.
    const std::int64_t size = 3 * kSlice;
    const std::string all = patternOf(0, size);
    auto ranged = [](int status, const std::string& contentRange, std::string body) {
        STestHttpResponse response;
        response.status = status;
        // An empty text means that the reply carries no Content-Range header at all.
        if (!contentRange.empty())
            response.headers.emplace_back("Content-Range", contentRange);
        response.body = std::move(body);
        return response;
    };
    const std::string middle = all.substr(std::size_t(kSlice), std::size_t(kSlice));
    struct SCase {
        const char* name;
        STestHttpResponse response;
        bool stored;
    };
    // A reply is stored if its body covers the whole slice and any total it names is 3145728. A
    // 200 reply without a range counts from offset 0, so the full body contains the slice, while
    // 1500000 bytes reach only 1500000 - 1048576 = 451424 bytes into it and are refused. A total
    // of * is accepted as unknown.
    std::vector<SCase> cases = {
        { "the range asked for", ranged(206, "bytes 1048576-2097151/3145728", middle), true },
        { "a whole resource without a range", ranged(200, "", all), true },
        { "more than was asked", ranged(206, "bytes 0-3145727/3145728", all), true },
        { "an unknown total", ranged(206, "bytes 1048576-2097151/*", middle), true },
        { "another offset", ranged(206, "bytes 0-1048575/3145728", middle), false },
        { "a claim past the body", ranged(206, "bytes 1048576-2097151/3145728", middle.substr(0, 1000)), false },
        { "a shorter resource", ranged(206, "bytes 1048576-2097151/2097152", middle), false },
        { "a larger resource", ranged(206, "bytes 1048576-2097151/9999999", middle), false },
        { "a reversed range", ranged(206, "bytes 2097151-1048576/3145728", middle), false },
        { "a negative offset", ranged(206, "bytes -1-1048575/3145728", middle), false },
        { "no numbers", ranged(206, "bytes */3145728", middle), false },
        { "another unit", ranged(206, "items 1048576-2097151/3145728", middle), false },
        { "a short resource without a range", ranged(200, "", all.substr(0, 1500000)), false },
        { "an empty body", ranged(206, "bytes 1048576-2097151/3145728", ""), false },
        { "a server error", ranged(500, "", middle), false },
        { "a missing resource", ranged(404, "", ""), false },
    };
    // The headers equal those of the first case, which is stored, so only the broken transfer can
    // cause the refusal.
    STestHttpResponse cut = ranged(206, "bytes 1048576-2097151/3145728", middle);
    cut.cutAfter = 4096;
    cases.push_back({ "a reply cut short", cut, false });

    CTestWebServer server;
    makeManager();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = "/case-" + std::to_string(i);
        // The handler holds its own copy of the reply. A path for each case gives each case a
        // fresh reader, as readers are shared by address.
        server.route(path, [response = cases[i].response](const STestHttpRequest&) { return response; });
        CVxRefPtr<CVxRegionWebReader> reader
            = manager->getRegionWebReader(CVxString::fromStdString(server.url(path)), size);
        bool failed = false;
        const CVxByteArray data = fetch(*reader, 1, &failed);
        EXPECT_EQ(failed, !cases[i].stored) << cases[i].name;
        if (cases[i].stored) {
            EXPECT_EQ(bytesOf(data), middle) << cases[i].name;
        } else {
            EXPECT_TRUE(data.isEmpty()) << cases[i].name;
        }
        bool otherFailed = true;
        // The neighbours stay empty even where the body held the whole resource: bytes outside the
        // requested slice are dropped, not kept for later.
        EXPECT_TRUE(reader->getSliceData(0, &otherFailed).isEmpty()) << cases[i].name;
        EXPECT_TRUE(reader->getSliceData(2, &otherFailed).isEmpty()) << cases[i].name;
        EXPECT_FALSE(otherFailed) << cases[i].name;
    }

    // A failed slice stays failed: asking again sends nothing.
    CVxRefPtr<CVxRegionWebReader> failedReader
        = manager->getRegionWebReader(CVxString::fromStdString(server.url("/case-4")), size);
    bool failed = false;
    fetch(*failedReader, 1, &failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(server.requestCount("/case-4"), 1);
}

TEST_F(CVxRegionWebReaderTest, KeepsTheMostRecentlyUsedSlicesInMemory)
{
    CTestWebServer server;
    // 40 slices leave some that are never fetched beyond the 33 the test asks for.
    const std::int64_t size = 40 * kSlice;
    server.route("/long.ts", patternResource(size));
    makeManager();
    CVxRefPtr<CVxRegionWebReader> reader
        = manager->getRegionWebReader(CVxString::fromStdString(server.url("/long.ts")), size);
    bool failed = false;
    // 32 slices are still within the limit, so nothing is dropped in this loop.
    for (int index = 0; index < 32; ++index)
        fetch(*reader, index, &failed);
    // Slice 0 is used again, so that 1 is now the least recently used.
    EXPECT_FALSE(reader->getSliceData(0, &failed).isEmpty());
    // The 33rd slice passes the limit, and 33 - 24 = 9 slices go: 1 to 9, the ones unused for
    // longest.
    fetch(*reader, 32, &failed);

    // Past 32 slices the least recently used go until 24 remain.
    std::vector<int> kept;
    // Looking at a slice also counts as a use, but drops nothing, since no slice is added in this
    // loop.
    for (int index = 0; index < 40; ++index) {
        if (!reader->getSliceData(index, &failed).isEmpty())
            kept.push_back(index);
    }
    // Slice 0 and slices 10 to 32 make 1 + 23 = 24. Without the extra use of slice 0 it would have
    // gone in place of slice 9.
    std::vector<int> expected { 0 };
    for (int index = 10; index <= 32; ++index)
        expected.push_back(index);
    EXPECT_EQ(kept, expected);
}

} // namespace
