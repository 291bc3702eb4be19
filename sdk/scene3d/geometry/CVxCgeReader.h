#pragma once

#include "CVxByteArray.h"
#include "CVxFile.h"
#include "CVxString.h"

#include <cstdint>
#include <vector>

// One frame's record of a CGE file's frame index table.
struct SVxCgeFrameInfo {
    std::uint32_t primitiveType = 0; // 1, 2, 4 or 8
    std::uint32_t vertexCount = 0;
    std::uint32_t indexCount = 0; // 0: not indexed
    std::uint32_t indexSize = 0; // bytes: 1, 2 or 4
    std::uint64_t positionOffset = 0;
    std::uint64_t textureCoordinateOffset = 0; // 0: none
    std::uint64_t normalOffset = 0; // 0: none
    std::uint64_t indexOffset = 0; // 0: none
    float boundingBox[6] = { 0, 0, 0, 0, 0, 0 }; // minimum x, maximum x, minimum y, ... maximum z
    std::uint32_t extra[16] = {};
};

// A CGE geometry file: a little-endian header, a table of frame records and the frames' arrays.
// Construction checks the header and reads the table; readFrame reads one frame's arrays. Every
// size comes from the file, so each table and block is checked to lie inside the file before
// anything is allocated for it. One thread at a time.
class CVxCgeReader {
public:
    static constexpr int kHeaderSize = 24;
    static constexpr int kFrameRecordSize = 140;

    // Opens the file and reads header and table; on failure logs (ending with the path) and stays
    // closed.
    explicit CVxCgeReader(const CVxString& path);
    ~CVxCgeReader();
    CVxCgeReader(const CVxCgeReader&) = delete;
    CVxCgeReader& operator=(const CVxCgeReader&) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    std::uint32_t frameCount() const { return m_frameCount; }
    void frameIndexTable(std::vector<SVxCgeFrameInfo>* table) const { *table = m_frames; }
    // Reads the frame's positions and, where it has them, texture coordinates, normals and
    // indices. False for an index past the frame count, a block outside the file, a short read or
    // an index size other than 1, 2 or 4; outputs not reached keep what they held.
    bool readFrame(std::uint32_t index, CVxByteArray* positions, CVxByteArray* textureCoordinates,
        CVxByteArray* normals, CVxByteArray* indices);

private:
    bool readHeader();
    bool readFrameIndexTable();
    // Reads count x unitBytes at the offset into the array.
    bool readBlock(std::uint64_t offset, std::uint64_t count, std::uint64_t unitBytes, CVxByteArray* block);

    CVxString m_path;
    std::uint32_t m_version = 0;
    std::uint32_t m_frameCount = 0;
    std::uint64_t m_tableOffset = 0;
    std::int64_t m_fileSize = 0;
    CVxFile m_file;
    std::vector<SVxCgeFrameInfo> m_frames;
};
