#pragma once

#include "CVxProjObject.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <shared_mutex>

class CVxProjClip;
class CVxProjTrackCallback;
struct SVxTrackCallback;
class CVxProjTransition;
struct SVxProjMediaInfo;

// One lane of a timeline: a run of clips sorted by in point that never overlap (clip i has index
// i), the transitions at the cuts where clips touch (key i: from clip i to clip i + 1) and a track
// volume. Every edit of the run lives here. GUI thread; edits stop the engine first, and only the
// volume is read by engine threads while they play, under the attribute lock.
class CVxProjTrack : public CVxProjObject {
public:
    CVxProjTimeline* getTimeline() const { return m_timeline; }
    // 0 video, 1 audio.
    std::int32_t trackType() const { return m_trackType; }
    std::uint32_t trackIndex() const { return m_trackIndex; }
    std::int64_t getDuration() const { return m_duration; }
    std::uint32_t getClipCount() const { return std::uint32_t(m_clips.size()); }
    CVxProjClip* getClipByIndex(std::uint32_t index) const;
    CVxProjClip* getClipByTimelinePosition(std::int64_t position) const;
    CVxProjTransition* getTransitionBySourceClipIndex(std::uint32_t index) const;

    // The new clip's index, or -1; out (optional) receives a new reference, null first.
    int appendClip(const CVxString& path, CVxRefPtr<CVxProjClip>* out = nullptr);
    int appendClipTrimmed(
        const CVxString& path, std::int64_t trimIn, std::int64_t trimOut, CVxRefPtr<CVxProjClip>* out = nullptr);
    // Before the clip at the index (clamped to the count); later clips ripple right.
    int insertClip(const CVxString& path, std::uint32_t index, CVxRefPtr<CVxProjClip>* out = nullptr);
    int insertClipTrimmed(const CVxString& path, std::int64_t trimIn, std::int64_t trimOut, std::uint32_t index,
        CVxRefPtr<CVxProjClip>* out = nullptr);
    // The whole file before the index, past the theme title and trailer rules: for the theme code,
    // which puts those clips in place itself.
    int insertClipUnchecked(const CVxString& path, std::uint32_t index, CVxRefPtr<CVxProjClip>* out = nullptr);

    // Places a clip of the file at a time over what lies there, speed 1.
    int addClip(const CVxString& path, std::int64_t inPoint, std::int64_t trimIn, std::int64_t trimOut,
        CVxRefPtr<CVxProjClip>* out = nullptr);
    // The whole file (a still: the context's default image duration).
    int addClipWholeFile(const CVxString& path, std::int64_t inPoint, CVxRefPtr<CVxProjClip>* out = nullptr);
    int addClipWithSpeed(const CVxString& path, std::int64_t inPoint, double speed, bool keepAudioPitch,
        CVxRefPtr<CVxProjClip>* out = nullptr);
    // Places a clip that plays another timeline of the same context; refused when it would make
    // a timeline play itself.
    int addTimelineClip(CVxProjTimeline* child, std::int64_t inPoint, std::int64_t trimIn, std::int64_t trimOut,
        CVxRefPtr<CVxProjClip>* out = nullptr);
    bool removeClip(std::uint32_t index, bool keepSpace);
    // Removes [start, end) from the track, cutting the clips at its ends.
    bool removeRange(std::int64_t start, std::int64_t end, bool keepSpace);
    bool splitClip(std::uint32_t index, std::int64_t position);
    // Reorders the run; the moved clip takes the place of the clip at the target, gaps stay.
    bool moveClip(std::uint32_t from, std::uint32_t to);
    // Moves the clip to a time (below 0 taken as 0). insert: the clips there make room (one that
    // spans the time is split) instead of being overwritten; keepSpace: the place the clip left
    // stays empty instead of closing. Makes no default transitions.
    bool moveClipToPosition(std::uint32_t index, std::int64_t position, bool insert, bool keepSpace);
    // The in or out point actually set; the trim follows.
    std::int64_t changeClipInPoint(CVxProjClip* clip, std::int64_t inPoint);
    std::int64_t changeClipOutPoint(CVxProjClip* clip, std::int64_t outPoint);

    // Reached through the clip's own trim operations; the trim now in force.
    std::int64_t changeClipTrimIn(CVxProjClip* clip, std::int64_t trimIn, bool ripple);
    std::int64_t changeClipTrimOut(CVxProjClip* clip, std::int64_t trimOut, bool ripple);
    bool moveClipTrimPoint(CVxProjClip* clip, std::int64_t offset);
    // The clip's speed or curve changed: its length follows and later clips ripple.
    void onClipSpeedChanged(CVxProjClip* clip);

    void getVolumeGain(float* left, float* right) const;
    void setVolumeGain(float left, float right);

    // Clip 0 is a theme title; the last clip is a theme trailer. Only video tracks carry them.
    bool hasThemeTitle() const;
    bool hasThemeTrailer() const;

    // How the engine reads the track; lives as long as the track.
    SVxTrackCallback* trackCallback() const;

    // For the timeline.
    void setTrackIndex(std::uint32_t index) { m_trackIndex = index; }
    void detach(IVxProjTimelineHost* context) override;

protected:
    CVxProjTrack(
        CVxProjTimeline* timeline, IVxProjContextResources* resources, std::int32_t trackType, EVxProjObjectType type);
    ~CVxProjTrack() override;

    virtual CVxRefPtr<CVxProjClip> makeClip(const SVxProjMediaInfo& media) = 0;
    // A clip that plays a child timeline.
    virtual CVxRefPtr<CVxProjClip> makeTimelineClip() = 0;
    // The second half of a split: a clip of the same kind.
    virtual CVxRefPtr<CVxProjClip> makeSecondHalf(const CVxProjClip& first) = 0;
    virtual CVxRefPtr<CVxProjTransition> makeDefaultTransition(std::uint32_t sourceClipIndex) = 0;
    // Logs and refuses a file the track cannot play.
    virtual bool admitsMedia(const CVxString& path, const SVxProjMediaInfo& media) const = 0;
    // 0 none, 1 theme title, 2 theme trailer.
    virtual std::int32_t themeRoleOf(const CVxProjClip&) const { return 0; }
    // After an edit of the run from the clip at the index: a video track follows its theme.
    virtual void onClipRunEdited(std::uint32_t) { }
    IVxProjTimelineHost* timelineContext() const;
    // Detaches the transition under the index, then stores the given one there (none for null).
    void replaceTransition(std::uint32_t index, CVxRefPtr<CVxProjTransition> transition);

private:
    bool probe(const CVxString& path, SVxProjMediaInfo* media) const;
    bool acceptsChildTimeline(CVxProjTimeline* child) const;
    // The index of the first clip that starts at or after the position; the count when none does.
    std::uint32_t firstIndexFrom(std::int64_t position) const;
    std::int64_t wholeFileLength(const SVxProjMediaInfo& media) const;
    int insertWholeFile(const CVxString& path, std::uint32_t index, bool themeRules, CVxRefPtr<CVxProjClip>* out);
    int insertTrimmed(const CVxString& path, std::int64_t trimIn, std::int64_t trimOut, std::uint32_t index,
        bool themeRules, CVxRefPtr<CVxProjClip>* out);
    // Logs and refuses an insertion before a theme title or after a theme trailer.
    bool refusesInsertAtThemeClip(std::uint32_t index) const;
    bool isThemeClip(std::uint32_t index) const;
    // Logs and refuses moving a theme clip, or another clip before the title or after the trailer.
    bool refusesMoveAtThemeClip(std::uint32_t from, std::uint32_t to) const;
    int placeClip(const CVxString& path, std::int64_t inPoint, std::int64_t trimIn, std::int64_t trimOut, double speed,
        bool keepAudioPitch, CVxRefPtr<CVxProjClip>* out);
    // Adds indexDelta to the index and timeDelta to the place of the clips in [first, end).
    void shiftClips(std::size_t first, std::int32_t indexDelta, std::int64_t timeDelta, std::size_t end = SIZE_MAX);
    // Moves the transitions with keys in [from, last] by delta.
    void shiftTransitions(std::uint32_t from, std::int32_t delta, std::uint32_t last = UINT32_MAX);
    bool touchesNext(std::uint32_t index) const;
    void createDefaultTransitionIfTouching(std::uint32_t index);
    void removeTransition(std::uint32_t index);
    void createDefaultTransition(std::uint32_t index);
    void updateDuration();
    void rekey(CVxProjClip* clip, std::int64_t oldInPoint);
    // Moves the clip's start to the in point with the trim in that plays there; the cut before it
    // goes when the clips no longer touch.
    void moveClipStart(CVxProjClip* clip, std::int64_t inPoint, std::int64_t trimIn);
    // Puts the clip into the run at the index, moving the later clips' indices and transitions on.
    void insertAt(CVxRefPtr<CVxProjClip> clip, std::uint32_t index);
    bool splitCurveClip(CVxProjClip* clip, std::int64_t position, CVxProjClip* second);
    int placeAt(CVxRefPtr<CVxProjClip> clip, std::uint32_t index, const CVxString& path, CVxRefPtr<CVxProjClip>* out);
    // d = new length - old length; the clips after the clip move by d, and so does what the
    // timeline lays over them.
    void rippleAfter(CVxProjClip* clip, std::int64_t delta);
    // Time was inserted (delta > 0) or removed (delta < 0) at the position: the timeline's filters
    // that belong to the content follow when this is its only video track, else the theme
    // trailer's caption follows a trailer on this track.
    void followRipple(std::int64_t position, std::int64_t delta);
    // Takes the clip and the cuts at it out of the run; the clips after it close the gap unless
    // keepSpace.
    CVxRefPtr<CVxProjClip> takeOut(std::uint32_t index, bool keepSpace);
    // moveClipToPosition's clearing of the target; false when a split or removal fails.
    bool clearMoveTarget(std::int64_t position, std::int64_t target, std::int64_t length, std::int64_t oldIn,
        bool insert, bool keepSpace);
    // Puts a clip taken out of the run back in at the in point; the clips from there on move by
    // the shift.
    void reinsertAt(CVxRefPtr<CVxProjClip> clip, std::int64_t inPoint, std::int64_t shift);

    CVxProjTimeline* m_timeline;
    const std::int32_t m_trackType;
    std::uint32_t m_trackIndex = 0;
    std::int64_t m_duration = 0;
    std::deque<CVxRefPtr<CVxProjClip>> m_clips;
    std::map<std::int64_t, CVxProjClip*> m_inPoints;
    std::map<std::uint32_t, CVxRefPtr<CVxProjTransition>> m_transitions;
    mutable std::shared_mutex m_attributeLock;
    float m_volume[2] = { 1.0f, 1.0f };
    const std::unique_ptr<CVxProjTrackCallback> m_callback;
};
