/*
 * Supplies the video-specific pieces of the track: it creates the clips and default transitions,
 * reports a clip's theme role and decides which media may enter. The makers here create only
 * CVxProjVideoClip objects, and the static casts in makeSecondHalf and themeRoleOf rely on that. A
 * new kind of clip on this track would have to derive from that class.
 */
#include "CVxProjVideoTrack.h"

#include "CVxMessageLogger.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTransition.h"
#include "SVxProjMediaInfo.h"

CVxProjVideoTrack::CVxProjVideoTrack(CVxProjTimeline* timeline, IVxProjContextResources* resources)
    : CVxProjTrack(timeline, resources, 0, VxProjVideoTrackType)
{
}

CVxRefPtr<CVxProjClip> CVxProjVideoTrack::makeClip(const SVxProjMediaInfo& media)
{
    CVxRefPtr<CVxProjVideoClip> clip(new CVxProjVideoClip(this, contextResources(), false));
    clip->setMediaKind(media.mediaType);
    return clip;
}

CVxRefPtr<CVxProjClip> CVxProjVideoTrack::makeTimelineClip()
{
    CVxRefPtr<CVxProjVideoClip> clip(new CVxProjVideoClip(this, contextResources(), false));
    clip->setWrapMode(3);
    return clip;
}

CVxRefPtr<CVxProjClip> CVxProjVideoTrack::makeSecondHalf(const CVxProjClip& first)
{
    const auto& source = static_cast<const CVxProjVideoClip&>(first);
    CVxRefPtr<CVxProjVideoClip> clip(new CVxProjVideoClip(this, contextResources(), false));
    // The kind is rebuilt from isImage(): 2 for an image, otherwise 0. Only the kind, the extra
    // rotation and the child timeline's wrap mode are carried over here.
    clip->setMediaKind(source.isImage() ? 2 : 0);
    clip->setExtraRotation(source.getExtraRotation());
    if (source.hasChildTimeline())
        clip->setWrapMode(3);
    return clip;
}

CVxRefPtr<CVxProjTransition> CVxProjVideoTrack::makeDefaultTransition(std::uint32_t sourceClipIndex)
{
    // Without an effect instance the result is null, so callers must accept a cut with no
    // transition.
    CVxRefPtr<CVxAppFxInstance> instance = createDefaultVideoTransitionInstance();
    if (!instance)
        return nullptr;
    return CVxRefPtr<CVxProjTransition>(
        new CVxProjVideoTransition(this, false, 0, std::int32_t(sourceClipIndex), instance.get(), contextResources()));
}

std::int32_t CVxProjVideoTrack::themeRoleOf(const CVxProjClip& clip) const
{
    return static_cast<const CVxProjVideoClip&>(clip).themeRole();
}

bool CVxProjVideoTrack::admitsMedia(const CVxString& path, const SVxProjMediaInfo& media) const
{
    // Media type 1 is the only one refused.
    if (media.mediaType != 1)
        return true;
    CVxMessageLogger().error() << "File " << path << " doesn't contain video/image content!";
    return false;
}
