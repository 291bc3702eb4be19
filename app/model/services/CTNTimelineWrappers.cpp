/*
 * Gives the bridge its operations on timelines, tracks and clips by forwarding each to the wrapper
 * it is handed. A timeline is wrapped first, its tracks are then appended or fetched, and clips
 * are reached through their track. Most of what this code adds lies in the narrowing: tracks,
 * clips and transitions arrive as base types, and a call meant for the video kind does nothing or
 * returns an empty value for the others. Clips and timelines can also be turned into QObject
 * pointers, and clipOf turns such a pointer back into a clip.
 */
#include "CTNTimelineWrappers.h"

#include "CTNAudioTrack.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "CVxProjVideoClip.h"
#include "CVxProjTimeline.h"

QSharedPointer<CTNTimeline> CTNTimelineWrappers::wrapTimeline(const SVxProjVideoSettings& video,
    const SVxRational& frameRate, const SVxProjAudioSettings& audio, std::int32_t flags,
    const CVxRefPtr<CVxProjTimeline>& timeline) const
{
    // The wrapper is built from the settings passed in, not from the SDK timeline, which is
    // attached only afterwards. The shared pointer deletes the wrapper with its last reference, so
    // nothing else may own it.
    QSharedPointer<CTNTimeline> wrapper(new CTNTimeline(video, frameRate, audio, flags));
    wrapper->attachVxsTimeline(timeline);
    return wrapper;
}

CVxRefPtr<CVxProjTimeline> CTNTimelineWrappers::vxsTimeline(const CTNTimeline& timeline) const
{
    // The returned reference has its own count, so the SDK timeline can outlast the wrapper's hold
    // on it.
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    timeline.getVxsTimeline(&sdkTimeline);
    return sdkTimeline;
}

void CTNTimelineWrappers::releaseVxsTimeline(CTNTimeline& timeline) const
{
    // Attaching an empty reference takes the SDK timeline's place; the wrapper object itself lives
    // on with its owner.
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

void CTNTimelineWrappers::rebuildFromVxsTimeline(CTNTimeline& timeline, bool forProject) const
{
    timeline.rebuildFromVxsTimeline(forProject);
}

CTNTrack* CTNTimelineWrappers::appendVideoTrack(CTNTimeline& timeline) const
{
    return timeline.appendVideoTrack();
}

CTNTrack* CTNTimelineWrappers::appendAudioTrack(CTNTimeline& timeline) const
{
    return timeline.appendAudioTrack();
}

CTNClip* CTNTimelineWrappers::appendClip(
    CTNTrack& track, const QString& path, std::int64_t trimIn, std::int64_t trimOut) const
{
    return track.appendClip(path, trimIn, trimOut);
}

bool CTNTimelineWrappers::removeClip(CTNTrack& track, int index, bool keepGap) const
{
    return track.removeClip(index, keepGap);
}

CTNClip* CTNTimelineWrappers::appendWholeClip(CTNTrack& track, const QString& path) const
{
    // No trims are passed, so the range is left to the track; appendClip above is for a chosen
    // range.
    return track.appendClip(path);
}

void CTNTimelineWrappers::disableImageMotion(CTNClip& clip) const
{
    // The clip may be of any kind; one that is not a video clip is left unchanged.
    if (CTNVideoClip* video = qobject_cast<CTNVideoClip*>(&clip)) {
        video->setImageMotionAnimationEnabled(false);
        video->setImageMotionMode(0);
    }
}

void CTNTimelineWrappers::setClipNames(CTNClip& clip, const QString& publicPath, const QString& displayName) const
{
    clip.setPublicPath(publicPath);
    clip.setDisplayName(displayName);
}

void CTNTimelineWrappers::setClipPublicPath(CTNClip& clip, const QString& publicPath) const
{
    clip.setPublicPath(publicPath);
}

void CTNTimelineWrappers::rebuildClipFxs(CTNVideoClip& clip) const
{
    // Null when the clip has no SDK clip or it is not a video clip; the effect wrappers then stay
    // as they are.
    if (auto* sdkClip = dynamic_cast<CVxProjVideoClip*>(clip.getVxsProjClip()))
        clip.rebuildFxWrappers(sdkClip);
}

QString CTNTimelineWrappers::transitionId(const CTNTrack& track, int sourceClipIndex) const
{
    const CTNTransition* transition = track.getTransitionBySourceClipIndex(sourceClipIndex);
    // The base class supplies the name, so any kind of transition answers here, and an empty
    // string means that this clip has none.
    return transition ? transition->getNameOrPackageId() : QString();
}

QString CTNTimelineWrappers::transitionDisplayName(const CTNTrack& track, int sourceClipIndex) const
{
    // Narrower than transitionId: only a video transition has a display name, so this can be empty
    // where transitionId is not.
    const auto* transition = qobject_cast<CTNVideoTransition*>(track.getTransitionBySourceClipIndex(sourceClipIndex));
    return transition ? transition->getDisplayName() : QString();
}

void CTNTimelineWrappers::setTransitionDisplayName(CTNTrack& track, int sourceClipIndex, const QString& name) const
{
    // Without a video transition at this clip the name is dropped and the caller isn't told.
    if (auto* transition = qobject_cast<CTNVideoTransition*>(track.getTransitionBySourceClipIndex(sourceClipIndex)))
        transition->setDisplayName(name);
}

int CTNTimelineWrappers::trackCount(const CTNTimeline& timeline, bool video) const
{
    return video ? timeline.getVideoTrackCount() : timeline.getAudioTrackCount();
}

CTNTrack* CTNTimelineWrappers::track(const CTNTimeline& timeline, bool video, int index) const
{
    // The index counts within the chosen kind, so it must be paired with trackCount called with
    // the same video value.
    if (video)
        return timeline.getVideoTrackByIndex(index);
    return timeline.getAudioTrackByIndex(index);
}

bool CTNTimelineWrappers::removeVideoTrack(CTNTimeline& timeline, int index) const
{
    return timeline.removeVideoTrack(index);
}

bool CTNTimelineWrappers::removeAudioTrack(CTNTimeline& timeline, int index) const
{
    return timeline.removeAudioTrack(index);
}

QList<CTNTimelineFilter*> CTNTimelineWrappers::timelineFxs(const CTNTimeline& timeline) const
{
    QList<CTNTimelineFilter*> fxs;
    // Each step asks for the successor of the current effect. The walk is finished before the
    // caller sees the list, so the caller can add or remove effects while going through it, but a
    // removed effect's pointer must not be used again.
    for (CTNTimelineFilter* fx = timeline.getFirstTimelineVideoFx(); fx; fx = timeline.getNextTimelineVideoFx(fx))
        fxs.append(fx);
    return fxs;
}

QList<CTNTimelineFilter*> CTNTimelineWrappers::timelineFxsAt(const CTNTimeline& timeline, std::int64_t time) const
{
    QList<CTNTimelineFilter*> fxs;
    timeline.getTimelineVideoFxByPosition(time, fxs);
    // The timeline picks the effects at this time; the order is the one it fills in, not
    // necessarily that of timelineFxs.
    return fxs;
}

bool CTNTimelineWrappers::isVideoTrack(const CTNTrack& track) const
{
    // Decided by the track's own type value, not by a cast as for clips.
    return track.getTrackType() == CTNTrack::kVideoTrack;
}

void CTNTimelineWrappers::setUiIndex(CTNTrack& track, int uiIndex) const
{
    track.setUiIndex(uiIndex);
}

int CTNTimelineWrappers::clipCount(const CTNTrack& track) const
{
    return track.getClipCount();
}

CTNClip* CTNTimelineWrappers::clip(const CTNTrack& track, int index) const
{
    return track.getClipByIndex(index);
}

CVxProjClip* CTNTimelineWrappers::vxsClip(const CTNClip& clip) const
{
    return clip.getVxsProjClip();
}

CTNVideoClip* CTNTimelineWrappers::videoClip(CTNClip* clip) const
{
    // Null in gives null out, so the result of a lookup can be passed straight in.
    return qobject_cast<CTNVideoClip*>(clip);
}

int CTNTimelineWrappers::carriedKind(const CTNClip& clip) const
{
    const auto* video = qobject_cast<const CTNVideoClip*>(&clip);
    // Clips other than video clips report 0, so 0 by itself doesn't identify a kind of clip.
    return video ? video->getClipType() : 0;
}

CTNClip* CTNTimelineWrappers::clipOf(QObject* object) const
{
    // The way back from objectOf: null for a null pointer and for an object that is no clip, such
    // as a timeline.
    return qobject_cast<CTNClip*>(object);
}

QObject* CTNTimelineWrappers::objectOf(CTNClip& clip) const
{
    // The conversion to the base class needs the full clip class, which is included here; code
    // that only has a forward declaration can't do it.
    return &clip;
}

QObject* CTNTimelineWrappers::objectOf(CTNTimeline& timeline) const
{
    return &timeline;
}

std::int64_t CTNTimelineWrappers::clipInPoint(const CTNClip& clip) const
{
    return clip.getInPoint();
}

std::int64_t CTNTimelineWrappers::clipTrimIn(const CTNClip& clip) const
{
    return clip.getTrimIn();
}

std::int64_t CTNTimelineWrappers::clipTrimOut(const CTNClip& clip) const
{
    return clip.getTrimOut();
}

float CTNTimelineWrappers::clipVolumeGain(const CTNClip& clip) const
{
    return clip.getVolumeGain();
}

void CTNTimelineWrappers::setClipVolumeGain(CTNClip& clip, float gain) const
{
    clip.setVolumeGain(gain);
}

bool CTNTimelineWrappers::changeClipFilePath(
    CTNClip& clip, const QString& path, bool isReverse, bool clearReverse) const
{
    return clip.changeFilePath(path, isReverse, clearReverse);
}

std::int64_t CTNTimelineWrappers::changeClipTrimIn(CTNClip& clip, std::int64_t trimIn, bool ripple) const
{
    // The trim is passed on as given, without a range check here; the return value is whatever the
    // clip answers.
    return clip.changeTrimInPoint(trimIn, ripple);
}

std::int64_t CTNTimelineWrappers::changeClipTrimOut(CTNClip& clip, std::int64_t trimOut, bool ripple) const
{
    return clip.changeTrimOutPoint(trimOut, ripple);
}
