#include "CVxAssetPackageSegmenter_p.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

// Found by argument lookup, so it stays beside the type's own namespace.
static std::ostream& operator<<(std::ostream& out, const SVxAssetPackageSegment& s)
{
    return out << '{' << s.offset << ',' << s.length << ',' << s.flag << '}';
}

namespace {

using Segments = std::vector<SVxAssetPackageSegment>;

Segments segmentsOf(const std::string& bytes, std::size_t blockSize)
{
    CVxAssetPackageSegmenter segmenter;
    for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
        const std::size_t n = std::min(blockSize, bytes.size() - at);
        segmenter.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, n);
    }
    return segmenter.finish();
}

void expectCovers(const Segments& segments, std::size_t size)
{
    std::uint64_t next = 0;
    for (const SVxAssetPackageSegment& s : segments) {
        EXPECT_EQ(s.offset, next);
        next += s.length;
    }
    EXPECT_EQ(next, size);
}

// A zip-like layout: local headers of 30 bytes with their name and data, then central directory
// records and an end record. Only the signatures matter to the segmenter.
struct SZipLayout {
    std::string bytes;
    std::vector<std::uint32_t> localHeaders;
    std::uint32_t directory = 0;

    void addEntry(std::size_t nameAndData)
    {
        localHeaders.push_back(std::uint32_t(bytes.size()));
        bytes += std::string("PK\3\4", 4) + std::string(26, 'h') + std::string(nameAndData, 'd');
    }
    void addDirectory(std::size_t records)
    {
        directory = std::uint32_t(bytes.size());
        for (std::size_t i = 0; i < records; ++i)
            bytes += std::string("PK\1\2", 4) + std::string(42, 'c') + "n.tx";
        bytes += std::string("PK\5\6", 4) + std::string(18, 'e');
    }
};

TEST(CVxAssetPackageSegmenter, LocalHeadersAreKeptAndTheBytesBetweenThemSubstituted)
{
    SZipLayout zip;
    zip.addEntry(40);
    zip.addEntry(100);
    zip.addEntry(2);
    zip.addDirectory(3);
    const Segments expected = {
        { zip.localHeaders[0], 22, 0 },
        { zip.localHeaders[0] + 22, zip.localHeaders[1] - zip.localHeaders[0] - 22, 1 },
        { zip.localHeaders[1], 22, 0 },
        { zip.localHeaders[1] + 22, zip.localHeaders[2] - zip.localHeaders[1] - 22, 1 },
        { zip.localHeaders[2], 22, 0 },
        { zip.localHeaders[2] + 22, zip.directory - zip.localHeaders[2] - 22, 1 },
        { zip.directory, std::uint32_t(zip.bytes.size()) - zip.directory, 0 },
    };
    // Blocks of odd sizes cut words apart; the result must not depend on them.
    for (std::size_t blockSize : { std::size_t(1), std::size_t(3), std::size_t(7), zip.bytes.size() })
        EXPECT_EQ(segmentsOf(zip.bytes, blockSize), expected) << blockSize;
}

TEST(CVxAssetPackageSegmenter, SignaturesAtOddOffsetsAreNotSeen)
{
    SZipLayout zip;
    zip.addEntry(41); // the next header starts at an odd offset
    zip.addEntry(9); // and this one makes the directory start at an even one again
    zip.addDirectory(1);
    ASSERT_EQ(zip.localHeaders[1] % 2, 1u);
    ASSERT_EQ(zip.directory % 2, 0u);
    const Segments expected = {
        { 0, 22, 0 },
        { 22, zip.directory - 22, 1 },
        { zip.directory, std::uint32_t(zip.bytes.size()) - zip.directory, 0 },
    };
    EXPECT_EQ(segmentsOf(zip.bytes, 5), expected);
}

TEST(CVxAssetPackageSegmenter, DirectoryAtOddOffsetsStillCoversTheFile)
{
    SZipLayout zip;
    zip.addEntry(11);
    zip.addDirectory(3); // records of 50 bytes keep every signature behind it at an odd offset
    ASSERT_EQ(zip.directory % 2, 1u);
    const Segments expected = { { 0, 22, 0 }, { 22, std::uint32_t(zip.bytes.size()) - 22, 1 } };
    EXPECT_EQ(segmentsOf(zip.bytes, 4096), expected);
}

TEST(CVxAssetPackageSegmenter, ShortAndOddInputsAreCoveredExactly)
{
    struct Case {
        std::string bytes;
        Segments expected;
    } cases[] = {
        { "", { { 0, 0, 0 } } },
        { "x", { { 0, 1, 0 } } },
        { "abc", { { 0, 3, 0 } } },
        // A header cut short by the end of the file.
        { "xyPK\3\4abc", { { 0, 2, 0 }, { 2, 7, 0 } } },
        // A directory signature right at the start.
        { std::string("PK\1\2rest", 8), { { 0, 8, 0 } } },
        // A header that ends exactly at the end of the file leaves an empty last segment.
        { std::string("PK") + std::string(20, 'h'), { { 0, 22, 0 }, { 22, 0, 1 } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(segmentsOf(c.bytes, 2), c.expected) << c.bytes;
}

TEST(CVxAssetPackageSegmenter, RandomDataWithSignaturesIsAlwaysCovered)
{
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        std::string bytes(std::size_t(random() % 3000), '\0');
        for (char& b : bytes)
            b = "PK\1\2\3\4x"[random() % 7];
        const Segments segments = segmentsOf(bytes, 1 + random() % 64);
        expectCovers(segments, bytes.size());
        EXPECT_EQ(segments, segmentsOf(bytes, bytes.size() + 1));
    }
}

} // namespace
