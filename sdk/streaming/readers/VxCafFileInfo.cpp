#include "VxCafFileInfo.h"

#include <cstdint>
#include <limits>

namespace {

// A header's frame rate and count reach durations beyond what 64 bits of microseconds hold; such a
// duration is held at the largest one instead of leaving the integer's range.
std::int64_t durationMicroseconds(float milliseconds)
{
    const float microseconds = milliseconds * 1000.0f;
    constexpr float kBeyondInt64 = 9223372036854775808.0f;
    return microseconds < kBeyondInt64 ? std::int64_t(microseconds) : std::numeric_limits<std::int64_t>::max();
}

} // namespace

SVxAVFileInfo VxCafFileInfo(const CVxCafFile& file)
{
    SVxAVFileInfo info {};
    info.avFileType = VxAVFileTypeAudioVideo;
    info.videoStreamCount = 1;
    SVxVideoStreamInfo& video = info.videoStreamInfo;
    video.duration = durationMicroseconds(file.durationMs());
    video.width = file.width();
    video.height = file.height();
    video.pixelAspectRatio = file.pixelAspectRatio();
    video.frameRate = file.frameRate();
    video.profile = file.profileAndLevel().first;
    video.level = file.profileAndLevel().second;
    video.componentBitDepth = 8;
    info.duration = video.duration;
    return info;
}
