#include "CVxStreamingContextResources.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "VxStreamingContextFlags.h"

namespace {

bool fail(const char* message)
{
    CVxMessageLogger().error("%s", message);
    return false;
}

} // namespace

bool CVxStreamingContextResources::checkVideoSize(
    const CVxStreamingContext* context, int width, int height, bool skipAlignment) const
{
    // Negative sizes would pass the alignment and size checks below.
    if (width <= 0 || height <= 0)
        return fail("Video width and height can't be zero!");
    if (!skipAlignment && (width % 4 != 0 || height % 2 != 0))
        return fail("Video width must be aligned to 4 and height must be aligned to 2!");
    const CVxStreamingContext* owner = context ? context : m_context;
    if (static_cast<long long>(width) * height > VxMaxTimelinePixels(owner->creationFlags()))
        return fail("Video size is too large!");
    return true;
}

bool CVxStreamingContextResources::checkTimelineSettings(const CVxStreamingContext* context,
    const SVxVideoResolution& video, const SVxRational& frameRate, const SVxAudioResolution& audio) const
{
    if (!checkVideoSize(context, video.width, video.height, false))
        return false;
    if (frameRate.den == 0)
        return fail("Invalid video fps!");
    const float fps = float(frameRate.num) / float(frameRate.den);
    if (fps < 1.0f)
        return fail("Video fps is too small!");
    if (fps > 60.0f)
        return fail("Video fps is too large!");
    if (audio.sampleRate < 16000 || audio.sampleRate > 128000)
        return fail("Unsupported audio sampe rate! Must be in range {16000, 128000}");
    if (audio.channelCount != 1 && audio.channelCount != 2)
        return fail("Unsupported audio channel count!");
    if (audio.sampleFormat < 0 || audio.sampleFormat > 9)
        return fail("Invalid audio sample format!");
    return true;
}
