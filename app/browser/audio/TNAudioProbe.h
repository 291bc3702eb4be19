#pragma once

#include <QString>

#include <cstdint>

// What the audio page needs to know of a file, read on a worker thread: whether it is there,
// whether it could be read, its kind and its length as the file gives it.
struct STNProbedAudio {
    bool missing = false;
    bool readable = false;
    // VxAVFileType; meaningful only when readable.
    int avFileType = -1;
    // Microseconds, 0 when not readable.
    std::int64_t duration = 0;
};

// Any thread.
STNProbedAudio probeAudioFile(const QString& path);
