/*
 * Makes a timeline only after its settings have passed the checks, so a refusal returns null with
 * nothing to undo.
 */
#include "VxCreateProjTimeline.h"

#include "IVxProjTimelineHost.h"
#include "VxValidateTimelineSettings.h"

CVxRefPtr<CVxProjTimeline> VxCreateProjTimeline(IVxProjTimelineHost* context, const SVxProjVideoSettings& video,
    const SVxRational& frameRate, const SVxProjAudioSettings& audio, std::int32_t flags)
{
    if (!context)
        return nullptr;
    // The last argument keeps the alignment rule in force: a new timeline can't have a width of
    // 1922.
    if (!VxValidateTimelineVideoSize(video.width, video.height, context->contextFlags(), false))
        return nullptr;
    if (!VxValidateTimelineFrameRate(frameRate) || !VxValidateTimelineAudio(audio))
        return nullptr;
    CVxRefPtr<CVxProjTimeline> timeline(
        new CVxProjTimeline(context->contextResources(), video, frameRate, audio, flags));
    timeline->setStreamingContext(context);
    return timeline;
}
