#pragma once

#include "CVxAbstractFileEngine_p.h"
#include "CVxFileMetaData_p.h"
#include "CVxIODevice.h"
#include "CVxPathEntry.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <unordered_map>

// The state of a generic engine, shared with the engines derived from it.
class CVxGenericFileEnginePrivate : public CVxAbstractFileEnginePrivate {
public:
    enum IOCommand { FlushCommand = 0, ReadCommand = 1, WriteCommand = 2 };
    enum Sequential { SequentialUnknown = 0, IsSequential = 1, IsRandomAccess = 2 };

    // A view handed out by map: the address given lies `distance` bytes into a view of `length`
    // bytes, since views start at page boundaries.
    struct SMappedView {
        std::size_t distance = 0;
        std::size_t length = 0;
    };

    explicit CVxGenericFileEnginePrivate(const CVxPathEntry& path)
        : entry(path)
    {
    }

    // Records the kind and the text of errno value `code`.
    void setErrnoError(CVxFileDevice::FileError kind, int code);
    // Fully buffers the stream just opened through streamBuffer; before its first transfer only.
    void giveStreamBuffer();

    // What stdio would pick for a regular file on the usual file systems.
    static constexpr std::size_t kStreamBufferSize = 4096;

    CVxPathEntry entry;
    CVxIODevice::OpenMode openMode = CVxIODevice::NotOpen;
    CVxFileMetaData metaData;
    std::FILE* stream = nullptr;
    // Kept across opens; it outlives the stream, which the engine closes before it goes.
    std::unique_ptr<char[]> streamBuffer;
    int fileHandle = -1; // the descriptor behind stream while it is open
    std::unordered_map<unsigned char*, SMappedView> maps;
    IOCommand lastIOCommand = FlushCommand; // a change of direction flushes first
    bool lastFlushFailed = false;
    Sequential sequential = SequentialUnknown;
    bool statTried = false; // the cached metadata has been refreshed since the last open, close or size
};
