#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxProjTimelineSettings.h"
#include "SVxRational.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class CTNClip;
class CTNTimeline;
class CTNTimelineFilter;
class CTNTrack;
class CTNVideoClip;
class CVxProjClip;
class CVxProjTimeline;
class QObject;

// What the bridge asks of the application's timeline wrappers, which live in the model above it:
// wrap an SDK timeline, give back a wrapper's SDK timeline, add a track and a clip, read and change
// the size the wrapper keeps, and walk its tracks, clips and timeline effects with what only the
// wrappers keep of them (rows, the objects clips carry). The model implements it and installs it
// before main.
class ITNTimelineWrappers {
public:
    virtual ~ITNTimelineWrappers() = default;

    // A new wrapper made with the settings the SDK timeline was created with, holding one count of it.
    virtual QSharedPointer<CTNTimeline> wrapTimeline(const SVxProjVideoSettings& video, const SVxRational& frameRate,
        const SVxProjAudioSettings& audio, std::int32_t flags, const CVxRefPtr<CVxProjTimeline>& timeline) const = 0;
    // The wrapper's SDK timeline with a count of its own; null when it holds none.
    virtual CVxRefPtr<CVxProjTimeline> vxsTimeline(const CTNTimeline& timeline) const = 0;
    // The wrapper lets its SDK timeline go.
    virtual void releaseVxsTimeline(CTNTimeline& timeline) const = 0;
    // The video settings the wrapper keeps.
    virtual SVxProjVideoSettings videoResolution(const CTNTimeline& timeline) const = 0;
    // Rounds the size up to a multiple of 4 by 2 and resizes the SDK timeline.
    virtual bool changeVideoSize(
        CTNTimeline& timeline, std::uint32_t width, std::uint32_t height, std::int32_t mode) const = 0;
    // The end of the content, the background track (video track 0) left out.
    virtual std::int64_t maxOutPointExceptBackgroundTrack(const CTNTimeline& timeline) const = 0;
    // Drops the wrapper's lists and makes them again from what its SDK timeline holds, for a
    // timeline the SDK built itself: a project's (forProject) or a template's being filled.
    virtual void rebuildFromVxsTimeline(CTNTimeline& timeline, bool forProject) const = 0;
    // Null when the SDK refuses.
    virtual CTNTrack* appendVideoTrack(CTNTimeline& timeline) const = 0;
    virtual CTNTrack* appendAudioTrack(CTNTimeline& timeline) const = 0;
    virtual CTNClip* appendClip(
        CTNTrack& track, const QString& path, std::int64_t trimIn, std::int64_t trimOut) const = 0;
    // The later clips move up unless keepGap.
    virtual bool removeClip(CTNTrack& track, int index, bool keepGap) const = 0;
    // A clip of the whole file; null when the SDK refuses it.
    virtual CTNClip* appendWholeClip(CTNTrack& track, const QString& path) const = 0;
    // A still shown as it is: no motion across the picture (a video clip only).
    virtual void disableImageMotion(CTNClip& clip) const = 0;
    // The address of the clip's media on the server and the name the user sees.
    virtual void setClipNames(CTNClip& clip, const QString& publicPath, const QString& displayName) const = 0;
    virtual void setClipPublicPath(CTNClip& clip, const QString& publicPath) const = 0;
    // A video clip's effect wrappers made again from its SDK clip, which read the inner assets.
    virtual void rebuildClipFxs(CTNVideoClip& clip) const = 0;
    // The transition after the clip of the index: its package id (a built-in one's name), and the
    // name the user sees; empty, or nothing, without one.
    virtual QString transitionId(const CTNTrack& track, int sourceClipIndex) const = 0;
    virtual QString transitionDisplayName(const CTNTrack& track, int sourceClipIndex) const = 0;
    virtual void setTransitionDisplayName(CTNTrack& track, int sourceClipIndex, const QString& name) const = 0;

    // The video (video) or audio tracks: the SDK timeline's count, and the wrapper at an index,
    // null outside the list.
    virtual int trackCount(const CTNTimeline& timeline, bool video) const = 0;
    virtual CTNTrack* track(const CTNTimeline& timeline, bool video, int index) const = 0;
    // The SDK track first; false when it refuses.
    virtual bool removeVideoTrack(CTNTimeline& timeline, int index) const = 0;
    virtual bool removeAudioTrack(CTNTimeline& timeline, int index) const = 0;
    // Every timeline effect in the SDK's order, and those that cover the time; an SDK effect
    // without a wrapper is left out.
    virtual QList<CTNTimelineFilter*> timelineFxs(const CTNTimeline& timeline) const = 0;
    virtual QList<CTNTimelineFilter*> timelineFxsAt(const CTNTimeline& timeline, std::int64_t time) const = 0;

    virtual bool isVideoTrack(const CTNTrack& track) const = 0;
    virtual void setUiIndex(CTNTrack& track, int uiIndex) const = 0;
    virtual int clipCount(const CTNTrack& track) const = 0;
    // Null when the track holds no wrapper at the index.
    virtual CTNClip* clip(const CTNTrack& track, int index) const = 0;
    // Null when the clip's track is gone.
    virtual CVxProjClip* vxsClip(const CTNClip& clip) const = 0;
    // The clip as a video clip; null for an audio clip.
    virtual CTNVideoClip* videoClip(CTNClip* clip) const = 0;
    // What the clip carries: 0 nothing (a media clip, and every audio clip), 1 a track sticker, 2
    // or 4 a track caption, 5 a track compound caption.
    virtual int carriedKind(const CTNClip& clip) const = 0;

    // The clip wrapper the object is; null for any other object.
    virtual CTNClip* clipOf(QObject* object) const = 0;
    // The wrappers as the objects the template items hold.
    virtual QObject* objectOf(CTNClip& clip) const = 0;
    virtual QObject* objectOf(CTNTimeline& timeline) const = 0;
    virtual std::int64_t clipInPoint(const CTNClip& clip) const = 0;
    virtual std::int64_t clipTrimIn(const CTNClip& clip) const = 0;
    virtual std::int64_t clipTrimOut(const CTNClip& clip) const = 0;
    // The left gain; both channels take the one set.
    virtual float clipVolumeGain(const CTNClip& clip) const = 0;
    virtual void setClipVolumeGain(CTNClip& clip, float gain) const = 0;
    // False when the SDK refuses the file; the path becomes the reverse path when isReverse, the
    // reverse path emptied on clearReverse.
    virtual bool changeClipFilePath(CTNClip& clip, const QString& path, bool isReverse, bool clearReverse) const = 0;
    // The trim now in force, -1 without an SDK clip; with ripple the later clips move.
    virtual std::int64_t changeClipTrimIn(CTNClip& clip, std::int64_t trimIn, bool ripple) const = 0;
    virtual std::int64_t changeClipTrimOut(CTNClip& clip, std::int64_t trimOut, bool ripple) const = 0;
};

// Installed once, before main, by the model; null until then.
void installTimelineWrappers(const ITNTimelineWrappers* wrappers);
const ITNTimelineWrappers* timelineWrappers();
