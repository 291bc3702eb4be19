#pragma once

#include "CVxProjObject.h"
#include "CVxProjTimelineFilterLane.h"
#include "SVxColor.h"
#include "SVxProjTimelineSettings.h"
#include "SVxTimelineCallback.h"
#include "TVxCompoundCaptionIds.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_set>
#include <vector>

class CVxEngineTimelineBuilder;
class CVxProjAudioTrack;
class CVxProjTimelineCallback;
class CVxAudioClipCallbackForTimelineAnimatedSticker;
class CVxProjTimelineAnimatedSticker;
class CVxProjTimelineCaption;
class CVxProjTimelineCompoundCaption;
class CVxProjTimelineGraphCompositor;
class CVxProjTimelineVideoFx;
class CVxThemeMusicClipCallback;
class CVxProjTrack;
class CVxProjVideoTrack;
struct SVxThemeDescription;

// What the user made of a theme caption, kept across re-applications of the theme.
struct SVxThemeCaptionLook {
    bool saved = false;
    CVxString text;
    CVxString fontFamily;
    float fontSize = 0.0f;
    SVxColor textColor;
};

// The root of the edit model: output settings, the video and audio tracks, the duration. Made by
// VxCreateProjTimeline for a streaming context. Lives on the GUI thread: tracks, clips, duration and
// settings are written without locks after notifyTimelineChanged has stopped the engine; the gains
// are read by engine threads under the attribute lock. The video fx lane and its id map change
// under the filter mutex, since engine threads walk them while the engine runs; the graph
// compositor lane changes only after the engine was stopped.
class CVxProjTimeline : public CVxProjObject {
public:
    CVxProjTimeline(IVxProjContextResources* resources, const SVxProjVideoSettings& video, const SVxRational& frameRate,
        const SVxProjAudioSettings& audio, std::int32_t flags);

    std::int32_t timelineId() const { return m_id; }
    IVxProjTimelineHost* streamingContext() const { return m_context; }
    void setStreamingContext(IVxProjTimelineHost* context) { m_context = context; }
    const SVxProjVideoSettings& videoSettings() const { return m_video; }
    const SVxRational& frameRate() const { return m_frameRate; }
    const SVxProjAudioSettings& audioSettings() const { return m_audio; }
    std::int32_t aspectRatioCode() const { return m_aspectRatioCode; }
    std::int32_t creationFlags() const { return m_flags; }
    std::int64_t getDuration() const { return m_duration; }
    std::int64_t mainEnd() const { return m_mainEnd; }
    // The timeline was made without 0x10 and its context without 0x20000.
    bool allowsDefaultTransitions() const;

    // The new track's index, or -1; out (optional) receives a new reference, null first.
    int appendVideoTrack(CVxRefPtr<CVxProjVideoTrack>* out = nullptr);
    int appendAudioTrack(CVxRefPtr<CVxProjAudioTrack>* out = nullptr);
    // An index above the count is taken as the count.
    int insertVideoTrack(std::uint32_t index, CVxRefPtr<CVxProjVideoTrack>* out = nullptr);
    int insertAudioTrack(std::uint32_t index, CVxRefPtr<CVxProjAudioTrack>* out = nullptr);
    bool removeVideoTrack(std::uint32_t index);
    bool removeAudioTrack(std::uint32_t index);
    CVxProjVideoTrack* getVideoTrackByIndex(std::uint32_t index) const;
    CVxProjAudioTrack* getAudioTrackByIndex(std::uint32_t index) const;
    std::uint32_t videoTrackCount() const { return std::uint32_t(m_videoTracks.size()); }
    std::uint32_t audioTrackCount() const { return std::uint32_t(m_audioTracks.size()); }

    bool changeVideoSize(std::uint32_t width, std::uint32_t height, bool keepThemeCaptionEdits);
    bool changeVideoBitDepth(std::int32_t bitDepth);
    void setEnableZOrder(bool enabled) { m_enableZOrder = enabled; }
    bool isZOrderEnabled() const { return m_enableZOrder; }

    // For the tracks: type 0 video, 1 audio.
    void onTrackDurationChanged(std::int32_t trackType, std::uint32_t trackIndex, std::int64_t duration);
    std::int64_t recomputeDuration();
    // Every timeline played by a clip of any track, depth first: a child's own children first.
    void collectChildTimelines(std::unordered_set<CVxProjTimeline*>* timelines) const;
    void getAudioGain(float* left, float* right) const;
    float getAudioFadeFactor(std::int64_t time) const;

    // Timeline filters. The adders refuse a negative in point or a duration that is not positive;
    // out (optional) receives a new reference, null first. No getter returns a new reference.
    bool addBuiltinTimelineVideoFx(std::int64_t inPoint, std::int64_t duration, const CVxByteArray& name,
        CVxRefPtr<CVxProjTimelineVideoFx>* out = nullptr);
    bool addPackagedTimelineVideoFx(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
        CVxRefPtr<CVxProjTimelineVideoFx>* out = nullptr);
    // Any in point; the duration must be positive.
    bool addGraphCompositor(std::int64_t inPoint, std::int64_t duration, const CVxString& description,
        std::int32_t parameter, CVxRefPtr<CVxProjTimelineGraphCompositor>* out = nullptr);
    CVxProjTimelineVideoFx* getFirstTimelineVideoFx() const;
    // Null at the end or for a filter of another lane.
    CVxProjTimelineVideoFx* getNextTimelineVideoFx(const CVxProjTimelineVideoFx* fx) const;
    // Appends the video fx with in <= time < out, in lane order.
    void getTimelineVideoFxByPosition(std::int64_t time, std::vector<CVxProjTimelineVideoFx*>* out) const;
    // The video fx that followed the removed one, or null.
    CVxProjTimelineVideoFx* removeTimelineVideoFx(CVxProjTimelineVideoFx* fx);
    CVxProjTimelineGraphCompositor* getFirstGraphCompositor() const;
    CVxProjTimelineGraphCompositor* getNextGraphCompositor(const CVxProjTimelineGraphCompositor* compositor) const;
    // Any thread: the video fx whose instance has the item id, with a new reference, or null.
    CVxRefPtr<CVxProjTimelineVideoFx> findTimelineVideoFx(std::int64_t itemId) const;

    // Captions (CVxProjTimeline_captions.cpp). addModularCaption is not bounded by the duration.
    bool addCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration, bool isPanoramic,
        const CVxString& captionStylePackageId, CVxRefPtr<CVxProjTimelineCaption>* out = nullptr);
    bool addModularCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration,
        CVxRefPtr<CVxProjTimelineCaption>* out = nullptr);
    // The maker behind the adders, also for the theme's title (role 1) and trailer (role 2).
    bool createCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration, std::int32_t role,
        const CVxString& captionStylePackageId, bool isModular, bool isPanoramic,
        CVxRefPtr<CVxProjTimelineCaption>* out = nullptr);
    CVxProjTimelineCaption* getFirstCaption() const;
    CVxProjTimelineCaption* getNextCaption(const CVxProjTimelineCaption* caption) const;
    void getCaptionByPosition(std::int64_t time, std::vector<CVxProjTimelineCaption*>* out) const;
    // The caption that followed the removed one, or null.
    CVxProjTimelineCaption* removeCaption(CVxProjTimelineCaption* caption);

    // Stickers and compound captions (CVxProjTimeline_stickers.cpp), bounded by the duration.
    bool addAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId, bool isPanoramic,
        bool isCustom, const CVxString& customImagePath, CVxRefPtr<CVxProjTimelineAnimatedSticker>* out = nullptr);
    // The maker behind the sticker adder, for a description and its folder as a package gives them.
    bool createAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
        const CVxString& description, const CVxString& resourceFolder, bool isPanoramic, bool isCustom,
        const CVxString& customImagePath, CVxRefPtr<CVxProjTimelineAnimatedSticker>* out = nullptr);
    bool addCompoundCaption(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
        CVxRefPtr<CVxProjTimelineCompoundCaption>* out = nullptr);
    // Walked and found like the captions; the removers give the filter that followed the removed
    // one, or null (a sticker with sound has the engine rebuild its audio first).
    CVxProjTimelineAnimatedSticker* getFirstAnimatedSticker() const;
    CVxProjTimelineAnimatedSticker* getNextAnimatedSticker(const CVxProjTimelineAnimatedSticker* sticker) const;
    void getAnimatedStickersByPosition(std::int64_t time, std::vector<CVxProjTimelineAnimatedSticker*>* out) const;
    CVxProjTimelineAnimatedSticker* removeAnimatedSticker(CVxProjTimelineAnimatedSticker* sticker);
    CVxProjTimelineCompoundCaption* getFirstCompoundCaption() const;
    CVxProjTimelineCompoundCaption* getNextCompoundCaption(const CVxProjTimelineCompoundCaption* caption) const;
    void getCompoundCaptionsByPosition(std::int64_t time, std::vector<CVxProjTimelineCompoundCaption*>* out) const;
    CVxProjTimelineCompoundCaption* removeCompoundCaption(CVxProjTimelineCompoundCaption* caption);

    // Themes (CVxProjTimeline_theme.cpp). An empty id removes the theme. False when detached,
    // without a video track or for an id that names no installed theme (both logged).
    bool applyTheme(const CVxString& packageId, bool keepThemeCaptionEdits);
    void removeTheme();
    const CVxString& themePackageId() const { return m_themePackageId; }
    // The description of the installed theme for the timeline's shape; null (logged) for an id
    // that names none, null without a word for an empty id.
    const SVxThemeDescription* findThemePackage(const CVxString& packageId) const;
    // A title, trailer or music file the theme names, in its folder; a null string (logged) when the
    // name would leave the asset packages' root.
    CVxString themeFilePath(const SVxThemeDescription& theme, const CVxString& name) const;
    // The first caption when it is the theme title, the last when it is the theme trailer.
    void saveThemeCaptionLook();
    const SVxThemeCaptionLook& savedTitleLook() const { return m_savedTitleLook; }
    const SVxThemeCaptionLook& savedTrailerLook() const { return m_savedTrailerLook; }
    // For the video tracks: their theme trailer moved by the offset, and its caption follows.
    void shiftThemeTrailerCaption(std::int64_t offset);

    // The picture a template lays over the whole timeline (CVxProjTimeline_watermark.cpp): its
    // storyboard reaches the engine with its next copy of the timeline. False when detached, for
    // an empty source (logged) or when no storyboard can be made.
    bool setWatermark(std::int32_t sceneWidth, std::int32_t sceneHeight, const CVxString& source, std::int32_t width,
        std::int32_t height, float transX, float transY, const CVxString& resourceFolder, float opacity);
    // A new reference, or null.
    CVxRefPtr<CVxAppFxInstance> getWatermarkEffect() const { return m_watermark; }

    // Guards the filter lanes, their id maps and the filters' in and out points and zValues.
    std::mutex& filterMutex() const { return m_filterMutex; }
    // The next item id of an effect instance that becomes part of the timeline.
    std::int64_t takeItemId() { return m_nextItemId++; }

    // How the engine reads the timeline's own filters; lives as long as the timeline.
    SVxTimelineCallback* timelineCallback() const;
    // Describes the tracks to the engine: each video track with one audio track for its clips'
    // sound, then each audio track. Run while the model is not edited.
    void buildEngineTimeline(CVxEngineTimelineBuilder* builder);

    void detach(IVxProjTimelineHost* context) override;

    // For the video tracks: the only video track inserted or removed [position, position + length);
    // the stickers, captions and compound captions over its content move and cut with it.
    void openFilterSpan(std::int64_t position, std::int64_t length);
    void closeFilterSpan(std::int64_t position, std::int64_t length);
    // The lanes of the filters that follow the content, changed under the filter mutex.
    CVxProjTimelineFilterLane& stickerLane() { return m_stickerLane; }
    CVxProjTimelineFilterLane& captionLane() { return m_captionLane; }
    CVxProjTimelineFilterLane& compoundCaptionLane() { return m_compoundCaptionLane; }

protected:
    ~CVxProjTimeline() override;

private:
    // Walks the lanes under the filter mutex.
    friend class CVxProjTimelineCallback;

    template <typename Track>
    int insertTrack(std::vector<CVxRefPtr<Track>>& tracks, std::uint32_t index, CVxRefPtr<Track>* out);
    template <typename Track> bool removeTrack(std::vector<CVxRefPtr<Track>>& tracks, std::uint32_t index);
    // The adders' shared checks: attached, a valid range, and for a bounded kind an in point
    // before the end (the message names the kind otherwise).
    bool admitsFilterRange(std::int64_t inPoint, std::int64_t duration, const char* boundMessage) const;
    bool insertVideoFx(CVxRefPtr<CVxAppFxInstance> instance, std::int32_t kind, const CVxString& packageId,
        std::int64_t inPoint, std::int64_t duration, CVxRefPtr<CVxProjTimelineVideoFx>* out);
    // Every filter whose look depends on the frame shape follows the new one.
    void tellFiltersOfAspectRatio();
    void clearFilterLanes();
    // The effects the timeline holds outside its lanes: theme effects, theme ending, watermark;
    // their contexts go through the given streaming context's engine when there is one.
    void releaseOwnEffects(IVxProjTimelineHost* context);
    void releaseThemeEffects(IVxProjTimelineHost* context);
    // The theme's music over [0, main end) on an audio track of its own, its files played in turn.
    void feedThemeMusic(CVxEngineTimelineBuilder* builder);
    // The sounds of the timeline's stickers, on audio tracks of their own.
    void feedStickerSounds(CVxEngineTimelineBuilder* builder);
    // A span edit drops the filter from its lane: its id map entry and cached object go first.
    void forgetDroppedFilter(CVxProjTimelineFilter* filter);
    // The engine names a compound caption by its items: their cached object and id map entries go,
    // under the filter mutex.
    void forgetCompoundCaption(const CVxProjTimelineCompoundCaption& caption);
    // Saves the theme captions' look, then removes and applies the theme again.
    void reapplyTheme();
    // The theme's video tracks: the first and last by where their first and last ordinary clips lie.
    void chooseThemeTracks(std::uint32_t* first, std::uint32_t* last) const;

    const std::int32_t m_id;
    IVxProjTimelineHost* m_context = nullptr;
    SVxProjVideoSettings m_video;
    std::int32_t m_aspectRatioCode = 1;
    const SVxRational m_frameRate;
    const SVxProjAudioSettings m_audio;
    std::int64_t m_duration = 0;
    std::int64_t m_mainEnd = 0;
    std::vector<CVxRefPtr<CVxProjVideoTrack>> m_videoTracks;
    std::vector<CVxRefPtr<CVxProjAudioTrack>> m_audioTracks;
    std::int64_t m_nextItemId = 0;
    std::int64_t m_nextVideoFxSequence = 0;
    // Engine threads read it for every frame while the GUI thread may switch it.
    std::atomic<bool> m_enableZOrder { false };
    CVxProjTimelineFilterLane m_graphCompositors { this, true };
    mutable std::mutex m_filterMutex;
    CVxProjTimelineFilterLane m_stickerLane { this, false };
    CVxProjTimelineFilterLane m_captionLane { this, false };
    CVxProjTimelineFilterLane m_compoundCaptionLane { this, false };
    CVxProjTimelineFilterLane m_videoFxLane { this, false };
    // The lane holds the references.
    std::map<std::int64_t, CVxProjTimelineVideoFx*> m_videoFxIds;
    std::map<std::int64_t, CVxProjTimelineAnimatedSticker*> m_stickerIds;
    std::map<std::int64_t, CVxProjTimelineCaption*> m_captionIds;
    TVxCompoundCaptionIds<CVxProjTimelineCompoundCaption> m_compoundCaptionIds;
    mutable std::shared_mutex m_attributeLock;
    float m_audioGain[2] = { 1.0f, 1.0f };
    CVxRefPtr<CVxAppFxInstance> m_watermark;
    CVxString m_themePackageId;
    std::vector<CVxRefPtr<CVxAppFxInstance>> m_themeEffects;
    CVxRefPtr<CVxAppFxInstance> m_themeEnding;
    // The theme's music of the last engine copy, which the engine's audio clips read.
    std::vector<std::unique_ptr<CVxThemeMusicClipCallback>> m_themeMusic;
    // The sticker sounds of the last engine copy, likewise.
    std::vector<std::unique_ptr<CVxAudioClipCallbackForTimelineAnimatedSticker>> m_stickerSounds;
    SVxThemeCaptionLook m_savedTitleLook;
    SVxThemeCaptionLook m_savedTrailerLook;
    const std::int32_t m_flags;
    const std::unique_ptr<CVxProjTimelineCallback> m_callback;
};
