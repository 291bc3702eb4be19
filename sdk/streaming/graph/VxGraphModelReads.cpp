/*
 * Reads attributes from clips and tracks, and works out whether a filter or timeline item is
 * active at a time and which time it should render.
 */
#include "VxGraphModelReads_p.h"

#include "CVxEngineClip.h"
#include "SVxClipCallback.h"
#include "SVxEffectQueryInfo.h"
#include "SVxEngineTrack.h"
#include "SVxTrackCallback.h"

CVxVariant VxClipAttribute(const CVxEngineClip& clip, const char* key)
{
    CVxVariant value;
    if (clip.clipCallback)
        clip.clipCallback->getAttribute(&value, CVxString(key));
    return value;
}

CVxVariant VxTrackAttribute(const SVxEngineTrack& track, const char* key)
{
    return track.callback ? track.callback->getAttribute(CVxString(key)) : CVxVariant();
}

bool VxClipFilterWindow(const CVxEngineClip& clip, const SVxEffectQueryInfo& info, std::int64_t t, SVxFilterWindow* out)
{
    const bool onTrim = info.clipTrimUsed;
    // With trim used, sequenceIn 100, sequenceOut 200 and effectiveStart 80, an inPoint of 0 and
    // outPoint of -1 give the window 80 to 200, and t = 90 renders as 80. An inPoint of 10 starts
    // at 110 instead, so t = 90 lies outside.
    const std::int64_t base = onTrim && info.inPoint != 0 ? clip.sequenceIn : clip.effectiveStart;
    const std::int64_t limit = onTrim ? clip.sequenceOut : clip.effectiveEnd;
    out->start = base + info.inPoint;
    out->end = info.outPoint == -1 ? limit : base + info.outPoint;
    out->renderTime = t;
    // The lead-in of an incoming transition shows the filter as it starts.
    if (onTrim && info.inPoint == 0 && clip.effectiveStart <= t && t < clip.sequenceIn)
        out->renderTime = out->start;
    return out->start <= out->renderTime && out->renderTime < out->end;
}

bool VxItemWindow(const SVxEffectQueryInfo& info, std::int64_t t, SVxFilterWindow* out)
{
    out->renderTime = t;
    out->start = info.inPoint;
    out->end = info.outPoint;
    // The end is exclusive, so of two items that meet at a time only the later one is active
    // there.
    return info.inPoint <= t && t < info.outPoint;
}
