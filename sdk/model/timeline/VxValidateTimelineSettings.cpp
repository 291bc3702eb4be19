/*
 * Checks the video size, frame rate and audio format of a timeline, stopping at the first rule
 * broken. The functions keep no state, so they can be called in any order.
 */
#include "VxValidateTimelineSettings.h"

#include "CVxMessageLogger.h"

// The flags are tested from the largest limit down, so the largest one set wins: 0x81 gives
// 132710400, not 8294400.
std::uint64_t VxMaxTimelinePixels(std::uint32_t contextFlags)
{
    if (contextFlags & 0x80)
        return 132710400;
    if (contextFlags & 0x4)
        return 33177600;
    if (contextFlags & 0x1)
        return 8294400;
    return 2073600;
}

bool VxValidateTimelineVideoSize(
    std::uint32_t width, std::uint32_t height, std::uint32_t contextFlags, bool allowUnaligned)
{
    if (width == 0 || height == 0) {
        CVxMessageLogger().error("Video width and height can't be zero!");
        return false;
    }
    if (!allowUnaligned && (width % 4 != 0 || height % 2 != 0)) {
        CVxMessageLogger().error("Video width must be aligned to 4 and height must be aligned to 2!");
        return false;
    }
    // Widened before multiplying, as 65536 x 65536 would wrap to 0 in 32 bits and pass. The limit
    // itself is allowed: without flags 1920 x 1080 fits exactly, 1924 x 1080 doesn't.
    if (std::uint64_t(width) * height > VxMaxTimelinePixels(contextFlags)) {
        CVxMessageLogger().error("Video size is too large!");
        return false;
    }
    return true;
}

bool VxValidateTimelineFrameRate(const SVxRational& frameRate)
{
    // Comes before the division, so the denominator can't be zero there.
    if (frameRate.num <= 0 || frameRate.den <= 0) {
        CVxMessageLogger().error("Invalid video fps!");
        return false;
    }
    // Divided as double to keep fractions: 30000/1001 gives about 29.97, and 60001/1000 is refused
    // where integer division would yield 60.
    const double fps = double(frameRate.num) / frameRate.den;
    if (fps < 1) {
        CVxMessageLogger().error("Video fps is too small!");
        return false;
    }
    if (fps > 60) {
        CVxMessageLogger().error("Video fps is too large!");
        return false;
    }
    return true;
}

bool VxValidateTimelineAudio(const SVxProjAudioSettings& audio)
{
    // Both ends of the range are accepted.
    if (audio.sampleRate < 16000 || audio.sampleRate > 128000) {
        CVxMessageLogger().error("Unsupported audio sampe rate! Must be in range {16000, 128000}");
        return false;
    }
    if (audio.channelCount != 1 && audio.channelCount != 2) {
        CVxMessageLogger().error("Unsupported audio channel count!");
        return false;
    }
    if (audio.sampleFormat < 0 || audio.sampleFormat > 9) {
        CVxMessageLogger().error("Invalid audio sample format!");
        return false;
    }
    return true;
}
