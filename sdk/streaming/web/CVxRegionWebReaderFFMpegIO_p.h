#pragma once

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxRegionWebReader.h"

#include <cstdint>
#include <memory>

// Shows FFmpeg a plain web address as a seekable stream over the ranges of its region reader. A
// read of a range that is not in memory yet asks the manager for it (and the next one ahead) and
// blocks until the manager reports progress; a stop of the engine ends the wait with AVERROR_EXIT.
// Used by the thread of the FFmpeg context that owns it.
class CVxRegionWebReaderFFMpegIO : public CVxBaseCustomFFMpegIO {
public:
    explicit CVxRegionWebReaderFFMpegIO(CVxRefPtr<CVxRegionWebReader> reader);

    bool open() override { return true; }
    int read(std::uint8_t* buffer, int size) override;
    std::int64_t seek(std::int64_t offset, int whence) override;

private:
    // The bytes of slice index, waiting for them; empty with *result set when there are none.
    CVxByteArray waitForSlice(int index, int* result);

    const CVxRefPtr<CVxRegionWebReader> m_reader;
    std::int64_t m_position = 0;
};

// The IO over the region reader of a web address: its size comes from FFmpeg's own protocol layer
// (certificates verified, with the manager's trusted authorities, and stopped with the manager's
// waits), its ranges from the manager. Null, after an error record, when the size cannot be learned,
// and for an empty path, a null manager or a buffer size outside 1 KiB - 1 MiB.
std::unique_ptr<CVxBaseCustomFFMpegIO> VxCreateRegionWebReaderFFMpegIO(
    const CVxString& path, CVxWebReaderManager* manager, int bufferSize);

// The IO FFmpeg needs for a media path: the SDK's file IO for ":/" paths; with web access allowed
// and a manager, the region IO (64 KiB buffer) for "http://" and "https://" addresses; otherwise
// null, and FFmpeg opens the path itself.
std::unique_ptr<CVxBaseCustomFFMpegIO> VxCreateCustomFFMpegIO(
    const CVxString& path, bool allowWeb, CVxWebReaderManager* manager);
