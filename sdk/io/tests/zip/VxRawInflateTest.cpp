/*
 * Checks rawInflate against a table of streams, each with a destination size, an expected zlib
 * code and an expected output length. inflateInto runs one case and watches for writes behind the
 * destination. In every failing row the expected destLen equals the room passed in.
 */
#include "RawDeflate.h"
#include "VxRawInflate_p.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

struct SInflated {
    int result;
    std::uint32_t destLen;
    std::string bytes;
};

SInflated inflateInto(const std::string& stream, std::uint32_t room)
{
    // One guard byte follows the room offered, and it must still be 0xEE after the call.
    std::vector<std::uint8_t> dest(room + 1u, 0xEE);
    std::uint32_t destLen = room;
    const int result = rawInflate(
        dest.data(), destLen, reinterpret_cast<const std::uint8_t*>(stream.data()), std::uint32_t(stream.size()));
    EXPECT_EQ(dest[room], 0xEE) << "wrote past the destination";
    // The min keeps the copy inside the buffer should destLen come back larger than the room.
    return { result, destLen, std::string(dest.begin(), dest.begin() + std::min(destLen, room)) };
}

TEST(VxRawInflateTest, ReportsEachOutcomeByItsZlibCode)
{
    const std::string text = compressibleText(5000);
    const std::string random = randomBytes(3000);
    const std::string deflated = rawDeflate(text);
    const std::string stored = rawDeflate(random, 0);
    const struct Case {
        const char* name;
        std::string stream;
        std::uint32_t room;
        int result;
        std::uint32_t destLen;
    } cases[] = {
        { "deflated, exact room", deflated, 5000, Z_OK, 5000 },
        { "deflated, spare room", deflated, 9000, Z_OK, 5000 },
        { "stored, exact room", stored, 3000, Z_OK, 3000 },
        { "empty stream", rawDeflate(""), 1, Z_OK, 0 },
        { "stored, cut one byte short", stored.substr(0, stored.size() - 1), 3000, Z_DATA_ERROR, 3000 },
        { "deflated, cut in half", deflated.substr(0, deflated.size() / 2), 9000, Z_DATA_ERROR, 9000 },
        { "stored, one byte too little room", stored, 2999, Z_BUF_ERROR, 2999 },
        { "deflated, one byte too little room", deflated, 4999, Z_BUF_ERROR, 4999 },
        { "no block type 3", std::string("\x07\x00", 2), 16, Z_DATA_ERROR, 16 },
        { "no input", std::string(), 16, Z_DATA_ERROR, 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SInflated inflated = inflateInto(c.stream, c.room);
        EXPECT_EQ(inflated.result, c.result);
        EXPECT_EQ(inflated.destLen, c.destLen);
        if (c.result == Z_OK) {
            // The stored stream yields the random bytes, and a row that expects length 0 yields
            // nothing.
            EXPECT_EQ(inflated.bytes, c.stream == stored ? random : c.destLen ? text : std::string());
        }
    }
}

} // namespace
