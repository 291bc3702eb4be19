#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One stretch of the zip inside an asset package container: where it starts, how long it is and
// whether its bytes are stored substituted (flag 1) or as they are (flag 0).
struct SVxAssetPackageSegment {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t flag = 0;

    bool operator==(const SVxAssetPackageSegment& other) const
    {
        return offset == other.offset && length == other.length && flag == other.flag;
    }
};

// Cuts a zip into the segments of a version-2 container while it streams past in blocks of any
// size. The zip is read as 16-bit little-endian words at even offsets: "PK" starts a 22-byte
// segment kept as it is, the bytes up to the next "PK" are substituted, and from the first central
// directory signature on everything is kept as it is. The listed segments are contiguous and cover
// every byte fed, which is at most 4 GiB. A plain object for one thread.
class CVxAssetPackageSegmenter {
public:
    void feed(const std::uint8_t* data, std::size_t size);
    // Lists the last segment, ending exactly at the end of what was fed, and answers the table.
    std::vector<SVxAssetPackageSegment> finish();

private:
    void takeWord(std::uint16_t word, std::uint32_t position);
    void listCurrent();

    std::vector<SVxAssetPackageSegment> m_segments;
    SVxAssetPackageSegment m_current;
    std::uint64_t m_fed = 0;
    std::uint8_t m_pendingByte = 0;
    bool m_inHeader = false;
    bool m_directoryFound = false;
};
