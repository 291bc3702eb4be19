#pragma once

#include "CVxBaseCustomFFMpegIO.h"

#include <cstdint>
#include <memory>

struct AVOutputFormat;

// The IO FFmpeg needs for a path, or null when FFmpeg opens the path itself: a path that begins
// with ":/" (the resource bundles) is read through CVxFile with a 32 KiB buffer.
std::unique_ptr<CVxBaseCustomFFMpegIO> VxCreateCustomFFMpegIO(const CVxString& path);

// True for a buffer size of 1 KiB - 1 MiB; otherwise false after "Improper buffer size!".
bool VxIsProperFFMpegIOBufferSize(int bufferSize);

// A file IO over the whole file; null for an empty path, a buffer size outside 1 KiB - 1 MiB
// ("Improper buffer size!") or a file that does not open.
std::unique_ptr<CVxBaseCustomFFMpegIO> VxCreateFileFFMpegIO(const CVxString& path, bool writable, int bufferSize);

// A read-only file IO over the bytes [regionStart, regionEnd) of a file (-1: to its end), for media
// stored inside a larger file.
std::unique_ptr<CVxBaseCustomFFMpegIO> VxCreateFileRegionFFMpegIO(
    const CVxString& path, std::int64_t regionStart, std::int64_t regionEnd, int bufferSize);

// The output format FFmpeg guesses from the IO's path.
const AVOutputFormat* VxGuessOutputFormat(const CVxBaseCustomFFMpegIO& io);
