#include "CTNTimelineWrappers.h"

#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimeline.h"

QSharedPointer<CTNTimeline> CTNTimelineWrappers::wrapTimeline(const SVxProjVideoSettings& video,
    const SVxRational& frameRate, const SVxProjAudioSettings& audio, std::int32_t flags,
    const CVxRefPtr<CVxProjTimeline>& timeline) const
{
    QSharedPointer<CTNTimeline> wrapper(new CTNTimeline(video, frameRate, audio, flags));
    wrapper->attachVxsTimeline(timeline);
    return wrapper;
}

CVxRefPtr<CVxProjTimeline> CTNTimelineWrappers::vxsTimeline(const CTNTimeline& timeline) const
{
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    timeline.getVxsTimeline(&sdkTimeline);
    return sdkTimeline;
}

void CTNTimelineWrappers::releaseVxsTimeline(CTNTimeline& timeline) const
{
    timeline.attachVxsTimeline(CVxRefPtr<CVxProjTimeline>());
}

SVxProjVideoSettings CTNTimelineWrappers::videoResolution(const CTNTimeline& timeline) const
{
    return timeline.getVideoResolution();
}

bool CTNTimelineWrappers::changeVideoSize(
    CTNTimeline& timeline, std::uint32_t width, std::uint32_t height, std::int32_t mode) const
{
    return timeline.changeVideoSize(width, height, mode);
}

std::int64_t CTNTimelineWrappers::maxOutPointExceptBackgroundTrack(const CTNTimeline& timeline) const
{
    return timeline.getMaxOutPointExceptBackgroundTrack();
}

CTNTrack* CTNTimelineWrappers::appendVideoTrack(CTNTimeline& timeline) const
{
    return timeline.appendVideoTrack();
}

CTNClip* CTNTimelineWrappers::appendClip(
    CTNTrack& track, const QString& path, std::int64_t trimIn, std::int64_t trimOut) const
{
    return track.appendClip(path, trimIn, trimOut);
}
