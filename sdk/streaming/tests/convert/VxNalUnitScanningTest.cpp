#include "VxNalUnitScanning_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A heap copy of exactly the bytes, so that AddressSanitizer sees any read past the end.
std::unique_ptr<std::uint8_t[]> exactCopy(const Bytes& bytes)
{
    auto copy = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return copy;
}

int findStartCode(const Bytes& bytes)
{
    const auto copy = exactCopy(bytes);
    return VxFindStartCode(copy.get(), copy.get() + bytes.size());
}

int unitSize(const Bytes& bytes)
{
    const auto copy = exactCopy(bytes);
    return VxNalUnitSize(copy.get(), unsigned(bytes.size()));
}

Bytes unescape(const Bytes& bytes)
{
    const auto source = exactCopy(bytes);
    const auto destination = std::make_unique<std::uint8_t[]>(bytes.size());
    unsigned written = 12345;
    VxUnescapeNalUnit(source.get(), unsigned(bytes.size()), destination.get(), &written);
    EXPECT_LE(written, bytes.size());
    return Bytes(destination.get(), destination.get() + std::min<std::size_t>(written, bytes.size()));
}

} // namespace

TEST(VxNalUnitScanningTest, FindStartCodeGivesTheOffsetPastTheFirstStartCode)
{
    const struct {
        Bytes bytes;
        int expected;
    } cases[] = {
        { { 0, 0, 1, 0x40, 0x01 }, 3 },
        { { 0, 0, 0, 1, 0x40 }, 4 },
        { { 0x40, 0x01, 0, 0, 1, 0x42 }, 5 },
        { { 0x40, 0x01, 0x0C, 0x00, 0x00, 0x03 }, 6 },
        // A start code within the last three bytes is not looked for.
        { { 0x40, 0x01, 0, 0, 1 }, 5 },
        { { 0, 0, 1 }, 3 },
        { { 0, 0 }, 2 },
        { {}, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(findStartCode(c.bytes), c.expected) << testing::PrintToString(c.bytes);
}

TEST(VxNalUnitScanningTest, UnitSizeEndsAtTheNextStartCodeAndKeepsItsLeadingZero)
{
    const struct {
        Bytes bytes;
        int expected;
    } cases[] = {
        { { 0x40, 0x01, 0x0C, 0x01, 0xFF }, 5 },
        { { 0x40, 0x01, 0, 0, 1, 0x42, 0x01 }, 2 },
        // The zero that opens a four-byte start code belongs to the unit before it.
        { { 0x40, 0x01, 0, 0, 0, 1, 0x42 }, 3 },
        { { 0x40, 0, 0, 0, 1, 0x42 }, 2 },
        // 00 00 02 ends a unit like a start code.
        { { 0x40, 0x01, 0x55, 0, 0, 2 }, 3 },
        // Escapes are skipped, even when the escaped byte looks like a start code's last one.
        { { 0x40, 0, 0, 3, 1, 0x22, 0, 0, 3 }, 9 },
        { { 0x40, 0x01, 0x22, 0x33, 0, 0, 3, 0, 0, 1, 0x44 }, 7 },
        { { 0, 0, 1 }, 0 },
        { { 0x40 }, 1 },
        { {}, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(unitSize(c.bytes), c.expected) << testing::PrintToString(c.bytes);
}

TEST(VxNalUnitScanningTest, UnescapeDropsEmulationPreventionBytes)
{
    const struct {
        Bytes source;
        Bytes expected;
    } cases[] = {
        { { 0x40, 0x01, 0x0C, 0x01, 0xFF, 0xFF }, { 0x40, 0x01, 0x0C, 0x01, 0xFF, 0xFF } },
        { { 0xAA, 0, 0, 3, 1, 0xBB }, { 0xAA, 0, 0, 1, 0xBB } },
        { { 0xAA, 0, 0, 3, 0, 0, 3, 0xBB }, { 0xAA, 0, 0, 0, 0, 0xBB } },
        { { 0xAA, 0xBB, 0, 0, 3, 2, 0, 0, 3, 3 }, { 0xAA, 0xBB, 0, 0, 2, 0, 0, 3 } },
        // A trailing escape loses its 03.
        { { 0xAA, 0xBB, 0xCC, 0, 0, 3 }, { 0xAA, 0xBB, 0xCC, 0, 0 } },
        // Zeros that escape nothing stay.
        { { 0xAA, 0, 0, 0, 0xBB, 0, 0 }, { 0xAA, 0, 0, 0, 0xBB, 0, 0 } },
        // The copy stops in front of a start code, four-byte ones keeping their first zero.
        { { 0xAA, 0, 0, 3, 1, 0, 0, 1, 0x42, 0x01 }, { 0xAA, 0, 0, 1 } },
        { { 0xAA, 0xBB, 0, 0, 0, 1, 0x42 }, { 0xAA, 0xBB, 0 } },
        { { 0, 0, 1, 0x40 }, {} },
        { { 0x40 }, { 0x40 } },
        { {}, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(unescape(c.source), c.expected) << testing::PrintToString(c.source);
}

// Escape-free runs are found by the every-second-byte scan; a pattern at either parity after it must
// still be seen.
TEST(VxNalUnitScanningTest, PatternsAtEveryOffsetAreFound)
{
    for (std::size_t offset = 0; offset < 9; ++offset) {
        Bytes unit(offset, 0x5A);
        unit.insert(unit.end(), { 0, 0, 3, 1, 0x77 });
        Bytes expected(offset, 0x5A);
        expected.insert(expected.end(), { 0, 0, 1, 0x77 });
        EXPECT_EQ(unescape(unit), expected) << offset;

        Bytes stream(offset, 0x5A);
        stream.insert(stream.end(), { 0, 0, 1, 0x40 });
        EXPECT_EQ(unitSize(stream), int(offset)) << offset;
        EXPECT_EQ(unescape(stream), Bytes(offset, 0x5A)) << offset;
    }
}

TEST(VxNalUnitScanningTest, UnescapeWritesItsCountWithoutAnOutput)
{
    const Bytes source { 0xAA, 0, 0, 3, 1 };
    std::uint8_t destination[5] = {};
    VxUnescapeNalUnit(source.data(), unsigned(source.size()), destination, nullptr);
    EXPECT_EQ(destination[3], 1);
}

// Every walk a caller makes over a stream ends inside it: truncated units anywhere are safe.
TEST(VxNalUnitScanningTest, TruncatedStreamsAreScannedWithinTheirBounds)
{
    const Bytes stream { 0, 0, 0, 1, 0x40, 0x01, 0x0C, 0, 0, 3, 1, 0xFF, 0, 0, 1, 0x42, 0x01, 0, 0, 3 };
    for (std::size_t length = 0; length <= stream.size(); ++length) {
        const Bytes part(stream.begin(), stream.begin() + long(length));
        const int start = findStartCode(part);
        ASSERT_LE(start, int(length));
        const Bytes unit(part.begin() + start, part.end());
        const int size = unitSize(unit);
        EXPECT_LE(size, int(unit.size())) << length;
        EXPECT_LE(unescape(unit).size(), std::size_t(size)) << length;
    }
}
