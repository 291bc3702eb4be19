#include "CVxStreamingContext.h"

#include "CVxStreamingContextResources.h"
#include "VxCreateProjTimeline.h"

CVxRefPtr<CVxProjTimeline> CVxStreamingContext::createTimeline(const SVxProjVideoSettings& video,
    const SVxRational& frameRate, const SVxProjAudioSettings& audio, std::int32_t flags)
{
    return VxCreateProjTimeline(this, video, frameRate, audio, flags);
}

void CVxStreamingContext::releaseEngineTimeline(CVxProjTimeline*)
{
    // No engine copies a timeline yet, so no engine thread can be reading one.
}

IVxProjContextResources* CVxStreamingContext::contextResources()
{
    return ensureResources();
}
