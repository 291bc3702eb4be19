#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// CGE files written by the tests.

struct SCgeTestFrame {
    std::uint32_t primitiveType = 8;
    std::vector<float> positions; // three a vertex
    std::vector<float> textureCoordinates; // two a vertex, or none
    std::vector<float> normals; // three a vertex, or none
    std::vector<std::uint32_t> indices;
    std::uint32_t indexSize = 2;
    float boundingBox[6] = { 0, 0, 0, 0, 0, 0 };
};

// The header, then the frame table right after it, then each frame's blocks.
std::string CgeTestFile(const std::vector<SCgeTestFrame>& frames);
// Overwrites the little-endian number at the offset.
void CgePatch32(std::string* file, std::size_t offset, std::uint32_t value);
void CgePatch64(std::string* file, std::size_t offset, std::uint64_t value);
// Where frame i's record starts in a file written by CgeTestFile.
inline std::size_t CgeRecordOffset(std::size_t frame)
{
    return 24 + 140 * frame;
}
