#pragma once

#include "CVxProjClip.h"
#include "CVxProjClipFilterLane.h"
#include "CVxProjVideoFx.h"
#include "TVxCompoundCaptionIds.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class CVxAudioClipCallbackForClipAnimatedSticker;
class CVxEngineTimelineBuilder;
class CVxProjClipAnimatedSticker;
class CVxProjClipCaption;
class CVxProjClipCompoundCaption;
struct SVxThemeDescription;

// The clip of a video track: the clip plus its video effects (raw ones applied to the decoded
// picture before placing it, and the video list), the property effect "Positioner" that places it,
// theme effects, its caption, sticker and compound-caption lanes, and the display attributes the
// engine reads under the attribute lock while it plays.
class CVxProjVideoClip : public CVxProjClip {
public:
    using SVxRegion = std::array<float, 4>; // left, top, right, bottom, normalised to the image

    CVxProjVideoClip(CVxProjTrack* track, IVxProjContextResources* resources, bool renderGate);

    bool isImage() const { return m_isImage; }
    std::int32_t themeRole() const { return m_themeRole; }
    void setThemeRole(std::int32_t role) { m_themeRole = role; }

    void getReferenceSize(std::int32_t* width, std::int32_t* height) const;
    void setReferenceSize(std::int32_t width, std::int32_t height);
    std::int32_t getReferenceFillMode() const;
    void setReferenceFillMode(std::int32_t mode);
    void getReferenceBackgroundColor(float rgba[4]) const;
    void setReferenceBackgroundColor(const float rgba[4]);
    float getReferenceBackgroundBlurRadius() const;
    void setReferenceBackgroundBlurRadius(float radius);
    std::int32_t getDecodeTemporalLayer() const;
    std::int32_t getExtraRotation() const;
    void setExtraRotation(std::int32_t quarterTurns);
    std::int32_t getWrapMode() const { return m_wrapMode; }
    void setWrapMode(std::int32_t mode) { m_wrapMode = mode; }
    std::int32_t getImageMotionMode() const;
    void setImageMotionMode(std::int32_t mode);
    void getImageMotionROI(SVxRegion* start, SVxRegion* end) const;
    void setImageMotionROI(const SVxRegion& start, const SVxRegion& end);
    bool isImageMotionAnimationEnabled() const;
    void setImageMotionAnimationEnabled(bool enabled);
    bool isSoftwareDecodingUsed() const;
    void setSoftwareDecodingUsed(bool used);
    bool isAmbiguousCropDisabled() const;
    void setDisableAmbiguousCrop(bool disabled);
    std::int32_t getBlendingMode() const;
    void setBlendingMode(std::int32_t mode);
    float getOpacity() const;
    std::int64_t getFreezeFrameTrimPos() const;
    void setFreezeFrameTrimPos(std::int64_t position);
    bool isFreezeFrameEnabled() const;
    void setFreezeFrameEnabled(bool enabled);
    // The attribute "videoclip-original-render".
    bool isOriginalRender() const;
    void setRenderGate(bool gate);
    bool isPropertyVideoFxEnabled() const;
    void enablePropertyVideoFx(bool enabled);

    bool appendBuiltinFx(const CVxByteArray& name, CVxRefPtr<CVxProjVideoFx>* out = nullptr, std::int64_t inPoint = 0,
        std::int64_t duration = -1);
    bool appendRawBuiltinFx(const CVxByteArray& name, CVxRefPtr<CVxProjVideoFx>* out = nullptr,
        std::int64_t inPoint = 0, std::int64_t duration = -1);
    bool insertRawBuiltinFx(const CVxByteArray& name, std::int32_t index, CVxRefPtr<CVxProjVideoFx>* out = nullptr,
        std::int64_t inPoint = 0, std::int64_t duration = -1);
    // The installed, usable video fx package of the id as an effect at the end of the list (fx
    // kind 1), set up for the timeline's aspect ratio; false, logged, for another id.
    bool appendPackagedFx(const CVxString& packageId, CVxRefPtr<CVxProjVideoFx>* out = nullptr);
    CVxProjVideoFx* getVideoFxByIndex(std::int32_t index) const;
    CVxProjVideoFx* getRawVideoFxByIndex(std::int32_t index) const;
    std::int32_t getFxCount() const;
    std::int32_t getRawFxCount() const;
    bool removeFx(std::int32_t index);
    bool removeRawFx(std::int32_t index);
    // Made on first request; no new reference.
    CVxProjVideoFx* getPropertyVideoFx();
    // The property effect when one was made; null otherwise.
    CVxProjVideoFx* findPropertyVideoFx() const;

    // Captions over [in, in + duration) from the clip's start, or to its end for a duration of -1
    // (CVxProjVideoClip_captions.cpp); out (optional) receives a new reference, null first.
    bool addCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration, bool isPanoramic,
        const CVxString& captionStylePackageId, CVxRefPtr<CVxProjClipCaption>* out = nullptr);
    bool addModularCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration,
        CVxRefPtr<CVxProjClipCaption>* out = nullptr);
    // Stickers and compound captions (CVxProjVideoClip_stickers.cpp): a sticker may run to the
    // clip's end (duration -1); a compound caption starts before the end of the clip's timeline.
    bool addAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId, bool isPanoramic,
        bool isCustom, const CVxString& customImagePath, CVxRefPtr<CVxProjClipAnimatedSticker>* out = nullptr);
    bool createAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
        const CVxString& description, const CVxString& resourceFolder, bool isPanoramic, bool isCustom,
        const CVxString& customImagePath, CVxRefPtr<CVxProjClipAnimatedSticker>* out = nullptr);
    bool addCompoundCaption(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
        CVxRefPtr<CVxProjClipCompoundCaption>* out = nullptr);
    // The filter that followed the removed one, or null.
    CVxProjClipFilter* removeAnimatedSticker(CVxProjClipAnimatedSticker* sticker);
    CVxProjClipFilter* removeCompoundCaption(CVxProjClipCompoundCaption* caption);
    CVxProjClipFilter* getFirstCaption() const;
    CVxProjClipFilter* getNextCaption(const CVxProjClipFilter* filter) const;
    CVxProjClipFilter* getFirstAnimatedSticker() const;
    CVxProjClipFilter* getNextAnimatedSticker(const CVxProjClipFilter* filter) const;
    CVxProjClipFilter* getFirstCompoundCaption() const;
    CVxProjClipFilter* getNextCompoundCaption(const CVxProjClipFilter* filter) const;

    // The sounds of the clip's stickers on audio tracks of their own, while its track describes
    // itself to the engine; the clip keeps their callbacks until the next description.
    void addStickerSounds(CVxEngineTimelineBuilder* builder);

    // Theme effects are changed only while the engine is stopped. By the clip's theme role: the
    // theme's title or trailer effects, or its effects for clip index of count; each gets the
    // clip's next item id.
    void applyThemeEffects(const SVxThemeDescription& theme, std::uint32_t count, std::uint32_t index);
    void clearThemeEffects();
    // The image-motion regions for the clip's still image on its timeline's frame.
    void updateImageMotionDefaults();

    void setFilePath(const CVxString& path) override;
    void setMediaKind(std::int32_t kind) override { m_isImage = kind != 0; }

protected:
    ~CVxProjVideoClip() override;

    void detachVideoParts(IVxProjTimelineHost* context) override;
    void notifyClipFiltersChanged() override;

private:
    // Reads the video lists under the video mutex.
    friend class CVxProjVideoClipCallback;

    bool createCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration, const CVxString& styleId,
        bool isModular, bool isPanoramic, CVxRefPtr<CVxProjClipCaption>* out);
    bool insertBuiltinFx(const CVxByteArray& name, std::vector<CVxRefPtr<CVxProjVideoFx>>& list, std::int32_t index,
        CVxRefPtr<CVxProjVideoFx>* out, std::int64_t inPoint, std::int64_t duration);
    CVxProjClipFilter* laneFirst(const CVxProjClipFilterLane& lane) const;
    CVxProjClipFilter* laneNext(const CVxProjClipFilterLane& lane, const CVxProjClipFilter* filter) const;
    void applyImageMotionDefaults();

    bool m_isImage = false;
    std::int32_t m_themeRole = 0;
    std::vector<CVxRefPtr<CVxProjVideoFx>> m_videoEffects;
    std::vector<CVxRefPtr<CVxProjVideoFx>> m_rawVideoEffects;
    std::vector<CVxRefPtr<CVxAppFxInstance>> m_themeEffects;
    CVxRefPtr<CVxProjVideoFx> m_propertyEffect;
    CVxProjClipFilterLane m_captions { this };
    CVxProjClipFilterLane m_stickers { this };
    CVxProjClipFilterLane m_compoundCaptions { this };
    // The lanes hold the references.
    std::map<std::int64_t, CVxProjClipAnimatedSticker*> m_stickerIds;
    std::map<std::int64_t, CVxProjClipCaption*> m_captionIds;
    TVxCompoundCaptionIds<CVxProjClipCompoundCaption> m_compoundCaptionIds;
    std::vector<std::unique_ptr<CVxAudioClipCallbackForClipAnimatedSticker>> m_stickerSounds;

    // Under the attribute lock, but the wrap mode.
    std::int32_t m_referenceSize[2] = { 0, 0 };
    std::int32_t m_referenceFillMode = 0;
    float m_referenceBackground[4] = { 0, 0, 0, 0 };
    float m_referenceBlurRadius = 64.0f;
    std::int32_t m_decodeTemporalLayer = -1;
    std::int32_t m_extraRotation = 0;
    std::int32_t m_wrapMode = 0;
    std::int32_t m_imageMotionMode = 2;
    SVxRegion m_startRegion { -1, 1, 1, -1 };
    SVxRegion m_endRegion { -1, 1, 1, -1 };
    bool m_imageMotionEnabled = true;
    bool m_softwareDecoding = false;
    bool m_ambiguousCropDisabled = false;
    bool m_regionOfInterest = false;
    std::int32_t m_blendingMode = 0;
    float m_opacity = 1.0f;
    std::int64_t m_freezeFramePosition = 0;
    bool m_freezeFrameEnabled = false;
    bool m_renderGate;
    bool m_propertyEffectEnabled = false;
};
