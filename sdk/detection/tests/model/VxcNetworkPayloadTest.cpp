#include "VxcNetworkPayload.h"
#include "SegmentModelWriter.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

TEST(VxcNetworkPayloadTest, DescramblingUndoesTheScramblerAtEveryLength)
{
    for (std::size_t length : { 0u, 1u, 2u, 17u, 4096u }) {
        std::vector<std::uint8_t> plain(length);
        std::iota(plain.begin(), plain.end(), std::uint8_t(0));
        std::vector<std::uint8_t> bytes = plain;
        scrambleNetworkPayload(&bytes);
        if (length > 16)
            EXPECT_NE(bytes, plain) << length;
        descrambleNetworkPayload(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, plain) << length;
    }
    // The same bytes scramble differently at another length.
    std::vector<std::uint8_t> shorter(32, 0x50);
    std::vector<std::uint8_t> longer(33, 0x50);
    scrambleNetworkPayload(&shorter);
    scrambleNetworkPayload(&longer);
    EXPECT_FALSE(std::equal(shorter.begin(), shorter.end(), longer.begin()));
}

} // namespace
