#pragma once

#include <QString>

#include <cstdint>

// Where a video tile's thumbnail is taken, in microseconds: 3 s into a longer video, else half
// way; 0 for a file that cannot be read. Probes the file, so it belongs on a worker thread.
std::int64_t thumbnailTimeOfVideo(const QString& path);
// The same for a video of the length (microseconds) that its record already knows.
std::int64_t thumbnailTimeOfDuration(std::int64_t duration);
