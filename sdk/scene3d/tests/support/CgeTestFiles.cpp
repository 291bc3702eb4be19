/*
 * Builds CGE files in memory as byte strings, which tests can then alter in place. The header and
 * a zeroed frame table come first; each frame's blocks are appended behind them, and their offsets
 * are patched into the frame's record. Numbers are copied in the machine's byte order, so the
 * little-endian layout relies on a little-endian host.
 */
#include "CgeTestFiles.h"


#include <cstring>

namespace {

template <typename T> void cgeAppend(std::string* file, T value)
{
    file->append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Appends the floats, giving their offset, or 0 for none.
std::uint64_t cgeAppendBlock(std::string* file, const void* data, std::size_t bytes)
{
    // Offset 0 can stand for no block because the header occupies it.
    if (!bytes)
        return 0;
    const std::uint64_t offset = file->size();
    file->append(static_cast<const char*>(data), bytes);
    return offset;
}

} // namespace

// Overwrites without growing the string, so all four bytes must already exist.
void CgePatch32(std::string* file, std::size_t offset, std::uint32_t value)
{
    std::memcpy(&(*file)[offset], &value, sizeof value);
}

void CgePatch64(std::string* file, std::size_t offset, std::uint64_t value)
{
    std::memcpy(&(*file)[offset], &value, sizeof value);
}

std::string CgeTestFile(const std::vector<SCgeTestFrame>& frames)
{
    std::string file(".CGE");
    cgeAppend<std::uint32_t>(&file, 1);
    cgeAppend<std::uint32_t>(&file, 24);
    cgeAppend<std::uint32_t>(&file, std::uint32_t(frames.size()));
    cgeAppend<std::uint64_t>(&file, 24);
    // The table is reserved before any block is appended, so the offsets stay valid: with two
    // frames, blocks start at 24 + 280 = 304.
    file.append(140 * frames.size(), '\0');
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const SCgeTestFrame& frame = frames[i];
        std::string indices;
        // Keeps the low bytes of each index; indexSize must not exceed 4.
        for (std::uint32_t index : frame.indices)
            indices.append(reinterpret_cast<const char*>(&index), frame.indexSize);
        const std::size_t record = CgeRecordOffset(i);
        CgePatch32(&file, record, frame.primitiveType);
        CgePatch32(&file, record + 4, std::uint32_t(frame.positions.size() / 3));
        CgePatch32(&file, record + 8, std::uint32_t(frame.indices.size()));
        CgePatch32(&file, record + 12, frame.indexSize);
        CgePatch64(&file, record + 16, cgeAppendBlock(&file, frame.positions.data(), frame.positions.size() * 4));
        CgePatch64(&file, record + 24,
            cgeAppendBlock(&file, frame.textureCoordinates.data(), frame.textureCoordinates.size() * 4));
        CgePatch64(&file, record + 32, cgeAppendBlock(&file, frame.normals.data(), frame.normals.size() * 4));
        CgePatch64(&file, record + 44, cgeAppendBlock(&file, indices.data(), indices.size()));
        std::memcpy(&file[record + 52], frame.boundingBox, sizeof frame.boundingBox);
    }
    return file;
}
