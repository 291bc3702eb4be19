#pragma once

#include "CVxAudioTransitionCallbackForVideoTrack.h"
#include "CVxProjTrack.h"
#include "CVxProjTrackFilterLane.h"
#include "TVxCompoundCaptionIds.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

class CVxEngineTimelineBuilder;
class CVxProjTrackAnimatedSticker;
class CVxProjTrackCaption;
class CVxProjTrackCompoundCaption;
class CVxStickerSoundCallback;
struct SVxThemeCaptionLook;
struct SVxThemeDescription;
class CVxProjTrackVideoFx;
class CVxProjVideoTransition;
class CVxVideoTransitionAssetPackage;
struct SVxClipCallback;

// A track of video clips (files with a picture, still images, child timelines) and video
// transitions.
class CVxProjVideoTrack : public CVxProjTrack {
public:
    CVxProjVideoTrack(CVxProjTimeline* timeline, IVxProjContextResources* resources);

    // Display attributes the engine reads; no operation changes them yet.
    bool isOriginalRender() const;
    // The proxy scale as the engine takes it: numerator x 2^32 OR the denominator widened with
    // its sign.
    std::uint64_t getPackedProxyScale() const;

    // The transition at the cut after the clip at the index, made from a built-in video effect; an
    // empty name only removes the one there. Refused unless that clip touches the next one. out
    // (optional) receives a new reference, null first.
    bool setBuiltinTransition(
        std::uint32_t sourceClipIndex, const CVxByteArray& name, CVxRefPtr<CVxProjVideoTransition>* out = nullptr);
    // The same from a transition package (logged and refused when it is not installed and usable).
    // An empty id only removes the transition there; "theme" takes the theme's transition for the
    // cut, and only removes it while the theme has none.
    bool setPackagedTransition(
        std::uint32_t sourceClipIndex, const CVxString& packageId, CVxRefPtr<CVxProjVideoTransition>* out = nullptr);

    // Hands the clips, transitions and clip audio to the engine's builder: the clips to video
    // track v and their audio to the given audio tracks, with cross-fades at touching clips (only
    // at cuts with a video transition when transitionsOnlyAtVideoCuts; a few milliseconds long
    // where the picture cuts hard). Run while the model is not edited; the cross-fades live until
    // the next feed or detach.
    void feedVideoTrack(CVxEngineTimelineBuilder* builder, std::uint32_t v, bool transitionsOnlyAtVideoCuts,
        const std::vector<std::uint32_t>& audioTracks);

    // The timeline's theme on this track (CVxProjVideoTrack_theme.cpp), while the engine is
    // stopped. The title track carries the theme's title clip (the others leave its place empty),
    // the trailer track its trailer clip; every clip takes the theme's effects for its place and
    // every cut of touching clips the theme's transition, unless the user set one.
    void applyTheme(
        const SVxThemeDescription& theme, bool isTitleTrack, bool isTrailerTrack, bool keepThemeCaptionEdits);
    void removeTheme();
    // After an edit of the run from the clip at the index: effects and transitions follow places.
    void refreshThemeFrom(std::uint32_t index);

    // Track filters (CVxProjVideoTrack_filters.cpp). The adders refuse a negative in point or a
    // duration that is not positive; out (optional) receives a new reference, null first. No getter
    // returns a new reference. Track video fx go only with the track.
    bool addBuiltinTrackVideoFx(std::int64_t inPoint, std::int64_t duration, const CVxByteArray& name,
        CVxRefPtr<CVxProjTrackVideoFx>* out = nullptr);
    bool addPackagedTrackVideoFx(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
        CVxRefPtr<CVxProjTrackVideoFx>* out = nullptr);
    bool addCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration, bool isPanoramic,
        const CVxString& captionStylePackageId, CVxRefPtr<CVxProjTrackCaption>* out = nullptr);
    // Not bounded by the timeline's duration.
    bool addModularCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration,
        CVxRefPtr<CVxProjTrackCaption>* out = nullptr);
    // The caption that followed the removed one, or null.
    CVxProjTrackCaption* removeTrackCaption(CVxProjTrackCaption* caption);
    // Bounded by the timeline's duration.
    bool addCompoundCaption(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
        CVxRefPtr<CVxProjTrackCompoundCaption>* out = nullptr);
    bool addAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId, bool isPanoramic,
        bool isCustom, const CVxString& customImagePath, CVxRefPtr<CVxProjTrackAnimatedSticker>* out = nullptr);
    // The sticker from a description already read, with its package's folder.
    bool createAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
        const CVxString& description, const CVxString& resourceFolder, bool isPanoramic, bool isCustom,
        const CVxString& customImagePath, CVxRefPtr<CVxProjTrackAnimatedSticker>* out = nullptr);
    // The filter that followed the removed one, or null.
    CVxProjTrackAnimatedSticker* removeTrackAnimatedSticker(CVxProjTrackAnimatedSticker* sticker);
    CVxProjTrackCompoundCaption* removeTrackCompoundCaption(CVxProjTrackCompoundCaption* caption);
    CVxProjTrackVideoFx* getFirstTrackVideoFx() const;
    // Null at the end or for a filter of another lane.
    CVxProjTrackVideoFx* getNextTrackVideoFx(const CVxProjTrackVideoFx* fx) const;
    CVxProjTrackCaption* getFirstTrackCaption() const;
    CVxProjTrackCaption* getNextTrackCaption(const CVxProjTrackCaption* caption) const;
    CVxProjTrackAnimatedSticker* getFirstTrackAnimatedSticker() const;
    CVxProjTrackAnimatedSticker* getNextTrackAnimatedSticker(const CVxProjTrackAnimatedSticker* sticker) const;
    CVxProjTrackCompoundCaption* getFirstTrackCompoundCaption() const;
    CVxProjTrackCompoundCaption* getNextTrackCompoundCaption(const CVxProjTrackCompoundCaption* caption) const;
    // Append the filters of the kind with in <= time < out, in lane order.
    void getCaptionsByTimelinePosition(std::int64_t time, std::vector<CVxProjTrackCaption*>* out) const;
    void getAnimatedStickersByTimelinePosition(std::int64_t time, std::vector<CVxProjTrackAnimatedSticker*>* out) const;
    void getCompoundCaptionsByTimelinePosition(std::int64_t time, std::vector<CVxProjTrackCompoundCaption*>* out) const;
    // For the filter makers.
    std::int64_t takeItemId() { return m_nextItemId++; }

    // Guards the filter lanes, their id maps and the filters' points and zValues.
    std::mutex& filterMutex() const { return m_filterMutex; }
    // The timeline changed its frame shape: the track's filters follow.
    void onAspectRatioChanged(int aspectRatioCode);

    void detach(IVxProjTimelineHost* context) override;

protected:
    ~CVxProjVideoTrack() override;

    CVxRefPtr<CVxProjClip> makeClip(const SVxProjMediaInfo& media) override;
    CVxRefPtr<CVxProjClip> makeSecondHalf(const CVxProjClip& first) override;
    CVxRefPtr<CVxProjClip> makeTimelineClip() override;
    CVxRefPtr<CVxProjTransition> makeDefaultTransition(std::uint32_t sourceClipIndex) override;
    bool admitsMedia(const CVxString& path, const SVxProjMediaInfo& media) const override;
    std::int32_t themeRoleOf(const CVxProjClip& clip) const override;
    void onClipRunEdited(std::uint32_t index) override { refreshThemeFrom(index); }

private:
    // Walks the lanes and id maps under the filter mutex.
    friend class CVxProjTrackCallback;

    // The adders' shared checks: attached, a valid range, and an in point before the bound (the
    // message names the kind otherwise).
    bool admitsFilterRange(
        std::int64_t inPoint, std::int64_t duration, std::int64_t bound, const char* boundMessage) const;
    bool insertVideoFx(CVxRefPtr<CVxProjTrackVideoFx> fx, std::int64_t inPoint, std::int64_t duration,
        CVxRefPtr<CVxProjTrackVideoFx>* out);
    bool createCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration, const CVxString& styleId,
        bool isModular, bool isPanoramic, CVxRefPtr<CVxProjTrackCaption>* out);
    void clearFilterLanes();
    // The cuts from..to (to the last for a negative to) of touching clips.
    void applyThemeTransitions(const SVxThemeDescription& theme, std::uint32_t from, std::int64_t to);
    void resetThemeTransitions(std::uint32_t from, std::int64_t to);
    // Clips from the index on, at their place among the clips the theme counts.
    void applyThemeEffectsFrom(const SVxThemeDescription& theme, std::uint32_t index);
    // The title (role 1) or trailer (role 2) caption over the clip, in the theme's style.
    void addThemeCaption(
        const SVxThemeDescription& theme, const CVxProjClip& clip, std::int32_t role, const SVxThemeCaptionLook* look);

    // What went to one audio track of the builder in the last feed.
    struct SFeedRecord {
        // Not owned: the clips' own callbacks.
        std::vector<const CVxProjClip*> clips;
        std::vector<std::unique_ptr<CVxAudioTransitionCallbackForVideoTrack>> crossFades;
    };

    bool setThemeTransition(std::uint32_t sourceClipIndex, CVxRefPtr<CVxProjVideoTransition>* out);
    // The built-in effect of the package's kind with its description files for the timeline's
    // shape; null (logged) for a kind without one.
    CVxRefPtr<CVxAppFxInstance> createPackagedTransitionInstance(const CVxVideoTransitionAssetPackage& package) const;
    // Logs and refuses a cut that is not between two touching clips.
    bool refusesCut(std::uint32_t sourceClipIndex) const;
    void feedClip(CVxEngineTimelineBuilder* builder, std::uint32_t v, const std::vector<std::uint32_t>& audioTracks,
        const CVxProjClip& clip);
    void feedVideoTransitions(CVxEngineTimelineBuilder* builder, std::uint32_t v) const;
    void feedCrossFades(CVxEngineTimelineBuilder* builder, std::uint32_t audioTrack, bool transitionsOnlyAtVideoCuts,
        SFeedRecord* record);
    void resetFeedRecords();
    // The sounds of the track's stickers, on audio tracks of their own.
    void feedStickerSounds(CVxEngineTimelineBuilder* builder);

    mutable std::shared_mutex m_displayLock;
    bool m_originalRender = false;
    std::int32_t m_proxyScale[2] = { 0, 1 };
    std::vector<SFeedRecord> m_feedRecords;
    // The sticker sounds of the last feed, which the engine's audio clips read.
    std::vector<std::unique_ptr<CVxStickerSoundCallback>> m_stickerSounds;
    // On a track without the theme title: the empty place left at its start for it.
    std::int64_t m_removedTitleDuration = 0;
    std::int64_t m_nextItemId = 0;
    std::int64_t m_nextVideoFxSequence = 0;
    mutable std::mutex m_filterMutex;
    CVxProjTrackFilterLane m_videoFxLane { this };
    CVxProjTrackFilterLane m_stickerLane { this };
    CVxProjTrackFilterLane m_captionLane { this };
    CVxProjTrackFilterLane m_compoundCaptionLane { this };
    // The lanes hold the references.
    std::map<std::int64_t, CVxProjTrackVideoFx*> m_videoFxIds;
    std::map<std::int64_t, CVxProjTrackAnimatedSticker*> m_stickerIds;
    std::map<std::int64_t, CVxProjTrackCaption*> m_captionIds;
    TVxCompoundCaptionIds<CVxProjTrackCompoundCaption> m_compoundCaptionIds;
};
