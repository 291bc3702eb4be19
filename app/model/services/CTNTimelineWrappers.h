/*
 * Declares the timeline side of the bridge interface as a class without fields, so one const
 * instance is enough and every change lands in the wrapper passed by reference. References must
 * name live wrappers; pointers that come back can be null and are to be tested. Only wrapTimeline
 * hands out ownership, and vxsTimeline a counted reference; tracks, clips and effects are returned
 * as plain pointers.
 */
#pragma once

#include "ITNTimelineWrappers.h"

// The engine bridge's way to the timeline wrappers of this library, installed before main
// (startup/TNModelStartup.cpp).
class CTNTimelineWrappers : public ITNTimelineWrappers {
public:
    // The settings and flags go to the wrapper's constructor and aren't read from timeline, so the
    // caller has to pass those that belong to it.
    QSharedPointer<CTNTimeline> wrapTimeline(const SVxProjVideoSettings& video, const SVxRational& frameRate,
        const SVxProjAudioSettings& audio, std::int32_t flags,
        const CVxRefPtr<CVxProjTimeline>& timeline) const override;
    CVxRefPtr<CVxProjTimeline> vxsTimeline(const CTNTimeline& timeline) const override;
    // Detaches the SDK timeline from the wrapper; references taken earlier through vxsTimeline
    // keep their own count.
    void releaseVxsTimeline(CTNTimeline& timeline) const override;
    SVxProjVideoSettings videoResolution(const CTNTimeline& timeline) const override;
    bool changeVideoSize(
        CTNTimeline& timeline, std::uint32_t width, std::uint32_t height, std::int32_t mode) const override;
    std::int64_t maxOutPointExceptBackgroundTrack(const CTNTimeline& timeline) const override;
    void rebuildFromVxsTimeline(CTNTimeline& timeline, bool forProject) const override;
    CTNTrack* appendVideoTrack(CTNTimeline& timeline) const override;
    CTNTrack* appendAudioTrack(CTNTimeline& timeline) const override;
    CTNClip* appendClip(CTNTrack& track, const QString& path, std::int64_t trimIn, std::int64_t trimOut) const override;
    bool removeClip(CTNTrack& track, int index, bool keepGap) const override;
    // The variant of appendClip without a trim range.
    CTNClip* appendWholeClip(CTNTrack& track, const QString& path) const override;
    // Acts on video clips only; others pass through unchanged.
    void disableImageMotion(CTNClip& clip) const override;
    // Sets both names at once; setClipPublicPath changes the path and leaves the display name.
    void setClipNames(CTNClip& clip, const QString& publicPath, const QString& displayName) const override;
    void setClipPublicPath(CTNClip& clip, const QString& publicPath) const override;
    // Does nothing unless the clip's SDK clip is a video clip.
    void rebuildClipFxs(CTNVideoClip& clip) const override;
    // Transitions are addressed by the clip index passed as their source, not by an index of their
    // own. Empty when there is none.
    QString transitionId(const CTNTrack& track, int sourceClipIndex) const override;
    QString transitionDisplayName(const CTNTrack& track, int sourceClipIndex) const override;
    // Silently ignored where there is no video transition.
    void setTransitionDisplayName(CTNTrack& track, int sourceClipIndex, const QString& name) const override;
    int trackCount(const CTNTimeline& timeline, bool video) const override;
    // video selects the kind, and index counts within that kind.
    CTNTrack* track(const CTNTimeline& timeline, bool video, int index) const override;
    bool removeVideoTrack(CTNTimeline& timeline, int index) const override;
    bool removeAudioTrack(CTNTimeline& timeline, int index) const override;
    // A snapshot of the pointers: effects added later are missing from it, and removed ones are
    // not taken out.
    QList<CTNTimelineFilter*> timelineFxs(const CTNTimeline& timeline) const override;
    QList<CTNTimelineFilter*> timelineFxsAt(const CTNTimeline& timeline, std::int64_t time) const override;
    bool isVideoTrack(const CTNTrack& track) const override;
    void setUiIndex(CTNTrack& track, int uiIndex) const override;
    int clipCount(const CTNTrack& track) const override;
    CTNClip* clip(const CTNTrack& track, int index) const override;
    CVxProjClip* vxsClip(const CTNClip& clip) const override;
    // A checked cast, null for a null clip or one of another kind.
    CTNVideoClip* videoClip(CTNClip* clip) const override;
    // 0 for clips that are not video clips.
    int carriedKind(const CTNClip& clip) const override;
    // Null when object is not a clip.
    CTNClip* clipOf(QObject* object) const override;
    QObject* objectOf(CTNClip& clip) const override;
    QObject* objectOf(CTNTimeline& timeline) const override;
    std::int64_t clipInPoint(const CTNClip& clip) const override;
    std::int64_t clipTrimIn(const CTNClip& clip) const override;
    std::int64_t clipTrimOut(const CTNClip& clip) const override;
    float clipVolumeGain(const CTNClip& clip) const override;
    void setClipVolumeGain(CTNClip& clip, float gain) const override;
    bool changeClipFilePath(CTNClip& clip, const QString& path, bool isReverse, bool clearReverse) const override;
    // Returns the clip's answer to the request; trimIn is not checked beforehand.
    std::int64_t changeClipTrimIn(CTNClip& clip, std::int64_t trimIn, bool ripple) const override;
    std::int64_t changeClipTrimOut(CTNClip& clip, std::int64_t trimOut, bool ripple) const override;
};
