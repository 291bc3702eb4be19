#include "CVxStreamingContextResources.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "VxValidateTimelineSettings.h"

// The rules are the model's, which checks its own size changes with them; these take the
// context's signed sizes and formats.

bool CVxStreamingContextResources::checkVideoSize(
    const CVxStreamingContext* context, int width, int height, bool skipAlignment) const
{
    // Negative sizes would wrap to large unsigned ones.
    if (width <= 0 || height <= 0) {
        CVxMessageLogger().error("Video width and height can't be zero!");
        return false;
    }
    const CVxStreamingContext* owner = context ? context : m_context;
    return VxValidateTimelineVideoSize(
        std::uint32_t(width), std::uint32_t(height), std::uint32_t(owner->creationFlags()), skipAlignment);
}

bool CVxStreamingContextResources::checkTimelineSettings(const CVxStreamingContext* context,
    const SVxVideoResolution& video, const SVxRational& frameRate, const SVxAudioResolution& audio) const
{
    SVxProjAudioSettings settings;
    settings.sampleRate = audio.sampleRate;
    settings.sampleFormat = audio.sampleFormat;
    settings.channelCount = audio.channelCount;
    return checkVideoSize(context, video.width, video.height, false) && VxValidateTimelineFrameRate(frameRate)
        && VxValidateTimelineAudio(settings);
}
