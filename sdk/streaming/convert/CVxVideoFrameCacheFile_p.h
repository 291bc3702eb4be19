#pragma once

#include "CVxFile.h"
#include "CVxLightUnknown.h"
#include "CVxRefCountedObjBase.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"

#include <cstdint>
#include <deque>
#include <vector>

// The frames of one reverse segment, newest taken first. The newest frames (as many as it keeps in
// memory, plus the one just added) stay in memory; older ones are spilled into a temporary file:
// their planes one after the other, rows as the frame held them, with no header. What is needed to
// read an image back lives only in the index, so the file is meaningless without it and is deleted
// with it.
//
// Threads: the convert worker's thread only.
class CVxVideoFrameCacheFile : public CVxRefCountedObjBase {
public:
    // Results of PopVideoFrameFromCache.
    enum EPopResult : int { Popped = 0, Empty = 1, Failed = 2 };

    explicit CVxVideoFrameCacheFile(int framesInMemory);

    // Opens a new temporary file at path for reading and writing; false when it cannot be opened.
    bool open(const CVxString& path);
    // Adds a host frame taken at time; the oldest frame still held beyond those kept in memory goes
    // into the file. False (logged) without a frame, an open file or a successful write.
    bool append(IVxVideoFrame* frame, std::int64_t time);
    // The newest frame: held, or read back into a host frame of the allocator.
    int PopVideoFrameFromCache(IVxVideoFrameAllocator* allocator, CVxComPtr<IVxVideoFrame>* out, std::int64_t* time);
    bool isEmpty() const { return m_index.empty(); }
    // Frames held in memory.
    int heldFrameCount() const;
    // Empties the index and writes from the start of the file again.
    void rewind();
    // Empties the index, closes and deletes the file.
    void clear();

protected:
    ~CVxVideoFrameCacheFile() override;

private:
    struct SEntry {
        bool fullRange = false;
        int colorMatrix = 0;
        int pixelFormat = 0;
        int width = 0;
        int height = 0;
        int rotation = 0;
        int lineSizes[4] = {};
        // 0 while the frame is held in memory.
        std::uint32_t spilledBytes = 0;
        std::int64_t time = 0;
        std::int64_t offset = 0;
        CVxComPtr<IVxVideoFrame> frame;
    };

    bool spill(SEntry* entry);
    bool readBack(const SEntry& entry, IVxVideoFrame* frame);

    std::deque<SEntry> m_index;
    CVxFile m_file;
    std::int64_t m_writeOffset = 0;
    std::vector<std::uint8_t> m_scratch;
    const int m_framesInMemory;
};
