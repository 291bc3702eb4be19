#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxProjTimelineSettings.h"
#include "SVxRational.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <cstdint>
#include <vector>

class CTNAudioTrack;
class CTNClip;
class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineObj;
class CTNTimelineSticker;
class CTNTimelineFilter;
class CTNTrack;
class CTNVideoTrack;
class CVxProjTimeline;
class CVxProjTimelineCaption;
class CVxProjTimelineCompoundCaption;
class CVxProjTimelineVideoFx;

// The application's handle on one SDK timeline: the settings it was created with and a wrapper for
// each of its tracks, wrapper i wrapping SDK track i. Every change goes to the SDK timeline first;
// the lists follow only when the SDK took it. Video track 0 is the background track, track 1 the
// main track, audio tracks count from 0 in their own list.
//
// Made detached by the engine bridge, which attaches the SDK timeline it made with the same
// settings. Owned through a QSharedPointer; it owns its tracks the same way.
//
// Threads: GUI thread only.
class CTNTimeline : public QObject {
    Q_OBJECT

public:
    CTNTimeline(const SVxProjVideoSettings& video, const SVxRational& frameRate, const SVxProjAudioSettings& audio,
        std::int32_t flags);
    ~CTNTimeline() override;

    // Holds one count of the timeline; null lets the held one go.
    void attachVxsTimeline(const CVxRefPtr<CVxProjTimeline>& timeline);
    // Adds a count for out; out is left alone when it is null or no SDK timeline is held.
    void getVxsTimeline(CVxRefPtr<CVxProjTimeline>* out) const;
    // The settings of the creation; the size follows changeVideoSize.
    const SVxProjVideoSettings& getVideoResolution() const { return m_video; }
    const SVxRational& getFrameRate() const { return m_frameRate; }
    const SVxProjAudioSettings& getAudioResolution() const { return m_audio; }
    std::int32_t getFlags() const { return m_flags; }

    // Null, after the error record, without an SDK timeline or when the SDK refuses.
    CTNVideoTrack* appendVideoTrack();
    CTNAudioTrack* appendAudioTrack();
    // At the index, the later tracks moving up; an index past the end appends.
    CTNVideoTrack* insertVideoTrack(int index);
    CTNAudioTrack* insertAudioTrack(int index);
    bool removeVideoTrack(int index);
    bool removeAudioTrack(int index);
    // The SDK timeline's counts while one is held, else the lists'.
    int getVideoTrackCount() const;
    int getAudioTrackCount() const;
    // Null when the index is outside the list.
    CTNVideoTrack* getVideoTrackByIndex(int index) const;
    CTNAudioTrack* getAudioTrackByIndex(int index) const;

    // Rounds the width up to a multiple of 4 and the height to one of 2; the kept size changes only
    // when the SDK took it.
    bool changeVideoSize(std::uint32_t width, std::uint32_t height, std::int32_t mode);
    // The end of the content: the latest end of the video tracks from index 1, the audio tracks and
    // the timeline effects; 0 without an SDK timeline.
    std::int64_t getMaxOutPointExceptBackgroundTrack() const;

    // Timeline video effects, in the order of their creation. The add is null when the SDK refuses.
    CTNTimelineFilter* addBuiltinTimelineVideoFx(std::int64_t inPoint, std::int64_t duration, const QString& fxName);
    CTNTimelineFilter* addPackagedTimelineVideoFx(
        std::int64_t inPoint, std::int64_t duration, const QString& packageId);
    // The wrapper goes whatever the SDK answered; the one that took its place in the list, or null.
    CTNTimelineFilter* removeTimelineVideoFx(CTNTimelineFilter* fx);
    // In the SDK's order; an effect the SDK holds without a wrapper answers null.
    CTNTimelineFilter* getFirstTimelineVideoFx() const;
    CTNTimelineFilter* getNextTimelineVideoFx(const CTNTimelineFilter* fx) const;
    // Appends, without emptying the list first, the effects that cover the time.
    void getTimelineVideoFxByPosition(std::int64_t position, QList<CTNTimelineFilter*>& fxs) const;
    // Empties the list first.
    void getAllTimelineVideoFx(QList<CTNTimelineFilter*>& fxs) const;

    // Captions, compound captions and stickers (_captions.cpp), each list in the order of creation.
    // The adds are null when the SDK refuses, and without a text or package id to add (before the
    // error record for a missing SDK timeline); what they add keeps off its clip's moves.
    CTNTimelineCaption* addCaption(const QString& text, std::int64_t inPoint, std::int64_t duration, bool panoramic,
        const QString& captionStyleId);
    // With an absolute letter spacing.
    CTNTimelineCaption* addModularCaption(const QString& text, std::int64_t inPoint, std::int64_t duration);
    CTNTimelineCompoundCaption* addCompoundCaption(
        std::int64_t inPoint, std::int64_t duration, const QString& packageId);
    CTNTimelineSticker* addAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const QString& packageId,
        bool panoramic, bool custom, const QString& customImagePath);
    // The wrapper goes whatever the SDK answered; the one that took its place in the list, or null.
    CTNTimelineCaption* removeCaption(CTNTimelineCaption* caption);
    CTNTimelineCompoundCaption* removeCompoundCaption(CTNTimelineCompoundCaption* compoundCaption);
    CTNTimelineSticker* removeAnimatedSticker(CTNTimelineSticker* sticker);
    // In the SDK's order (by in point); an object the SDK holds without a wrapper answers null.
    CTNTimelineCaption* getFirstCaption() const;
    CTNTimelineCaption* getNextCaption(const CTNTimelineCaption* caption) const;
    CTNTimelineCompoundCaption* getFirstCompoundCaption() const;
    CTNTimelineCompoundCaption* getNextCompoundCaption(const CTNTimelineCompoundCaption* compoundCaption) const;
    CTNTimelineSticker* getFirstAnimatedSticker() const;
    CTNTimelineSticker* getNextAnimatedSticker(const CTNTimelineSticker* sticker) const;
    // The SDK objects covering the position; the list is emptied first.
    void getCaptionByPosition(std::int64_t position, std::vector<CVxProjTimelineCaption*>& sdkCaptions) const;
    void getCompoundCaptionsByPosition(
        std::int64_t position, std::vector<CVxProjTimelineCompoundCaption*>& sdkCompoundCaptions) const;
    // The wrappers covering the position, appended without emptying the list.
    void getCaptionByPosition(std::int64_t position, QList<CTNTimelineCaption*>& captions) const;
    void getCompoundCaptionsByPosition(
        std::int64_t position, QList<CTNTimelineCompoundCaption*>& compoundCaptions) const;
    void getAnimatedStickersByPosition(std::int64_t position, QList<CTNTimelineSticker*>& stickers) const;
    // Empty the list first.
    void getAllCaptions(QList<CTNTimelineCaption*>& captions) const;
    void getAllCompoundCaptions(QList<CTNTimelineCompoundCaption*>& compoundCaptions) const;
    void getAllAnimatedStickers(QList<CTNTimelineSticker*>& stickers) const;
    // The greatest z value of the captions, compound captions and stickers; -1 without any.
    int getMaxZValue() const;
    // The captions, then the compound captions, then the stickers of the z value.
    QList<CTNTimelineObj*> getObjectsByZValue(int zValue) const;
    // The captions a media clip's list names, by z value and in point; each pair names the first
    // caption that matches it.
    QList<CTNTimelineCaption*> getBoundCaptions(const CTNClip* clip) const;

    // The material browser's preview on the timeline. Turning it off takes the preview objects away
    // and forgets the preview start.
    bool isPreviewMode() const { return m_previewMode; }
    void setPreviewMode(bool on);
    std::int64_t getPreviewStart() const { return m_previewStart; }
    void setPreviewStart(std::int64_t time) { m_previewStart = time; }
    std::int64_t getPreviewEnd() const { return m_previewEnd; }
    void setPreviewEnd(std::int64_t time) { m_previewEnd = time; }
    // The transition a transition preview replaced, given back when the preview ends: a built-in
    // one by its name, a packaged one by its package id.
    void setReplacedTransition(const QString& nameOrPackageId, const QString& displayName, bool builtin);
    // The replaced transition stood after the clip at the index of the main track.
    void setReplacedTransitionIndex(int clipIndex);
    bool isTransitionReplaced() const { return m_transitionReplaced; }
    // Removes the temporary last video track and the preview effects, and gives the replaced
    // transition back.
    void clearPreviewObjects();

    // Moves a clip with its settings to another video track, before the clip at targetIndex there,
    // and removes the source track when the move left it empty (never the main track). All or
    // nothing: false, with both tracks as they were, when any step fails.
    bool moveClipToTrack(CTNTrack* sourceTrack, int clipIndex, CTNTrack* targetTrack, int targetIndex, bool keepGap);
    // The same to a time of the target track, over what lies there; the tracks may be video
    // (isVideo) or audio tracks, and the same track when the clip does not overlap its new place.
    // The source track is removed when it became empty only when removeEmptyTrack allows it.
    bool moveClipToTrackPosition(CTNTrack* sourceTrack, int clipIndex, CTNTrack* targetTrack, std::int64_t position,
        bool keepGap, bool isVideo, bool removeEmptyTrack);

    // Drops every wrapper and makes one for each track, clip, transition and timeline effect the SDK
    // timeline holds, for a timeline the SDK built itself. For a project (forProject) video clips
    // get the wrappers of their effects and the members of an adjustment group their "Adjust"
    // names; otherwise (a template being edited) video clips are muted.
    void rebuildFromVxsTimeline(bool forProject);

private:
    // The new wrapper of an SDK timeline effect, kept in the list.
    CTNTimelineFilter* appendTimelineVideoFx(
        std::int64_t inPoint, std::int64_t duration, const QString& name, CVxProjTimelineVideoFx* sdkFx);
    void rebuildTimelineVideoFxs(bool forProject);
    void rebuildCaptionsAndStickers();
    // The new clip is given the old one's settings and the old one goes; false when either fails.
    bool finishMove(CTNTrack& sourceTrack, CTNClip& oldClip, CTNClip& newClip, bool keepGap);
    void removeTrackIfEmpty(CTNTrack& track);
    CTNTimelineFilter* wrapperOf(const void* sdkFx) const;
    void restoreReplacedTransition();

    CVxRefPtr<CVxProjTimeline> m_timeline;
    SVxProjVideoSettings m_video;
    SVxRational m_frameRate;
    SVxProjAudioSettings m_audio;
    std::int32_t m_flags;
    bool m_previewMode = false;
    std::int64_t m_previewStart = -1;
    std::int64_t m_previewEnd = -1;
    QString m_replacedTransitionId;
    QString m_replacedTransitionDisplayName;
    bool m_replacedTransitionBuiltin = false;
    bool m_transitionReplaced = false;
    int m_replacedTransitionClipIndex = 0;
    QList<QSharedPointer<CTNVideoTrack>> m_videoTracks;
    QList<QSharedPointer<CTNAudioTrack>> m_audioTracks;
    QList<QSharedPointer<CTNTimelineFilter>> m_videoFxs;
    QList<QSharedPointer<CTNTimelineCaption>> m_captions;
    QList<QSharedPointer<CTNTimelineCompoundCaption>> m_compoundCaptions;
    QList<QSharedPointer<CTNTimelineSticker>> m_stickers;
};
