#pragma once

#include "CVxAppFxInstance.h"
#include "CVxPointF.h"
#include "CVxString.h"
#include "SVxAnimatedStickerInfo.h"
#include "SVxProjTimelineSettings.h"
#include "SVxRect.h"

#include <cstdint>
#include <shared_mutex>
#include <vector>

// What a sticker's owner finds for one animation package.
struct SVxStickerAnimationPackage {
    CVxString description;
    CVxString folder;
    std::int32_t referenceDuration = 0; // milliseconds
};

// The sticker mixin: the second base of the timeline's, a track's and a clip's animated stickers,
// drawn by a "Storyboard" effect instance. It keeps the sticker's info, its transform on the
// effect's parameters (keyframed at the current keyframe time when that is set; translations in
// the transform's units through the fill scale factor), its animation packages spliced into the
// base description, and the sound's gains. GUI thread, but for the gains, which the engine's audio
// thread reads under their own lock.
class CVxProjAnimatedSticker {
public:
    virtual ~CVxProjAnimatedSticker() = default;

    CVxAppFxInstance* stickerEffect() const { return m_effect.get(); }
    const SVxAnimatedStickerInfo& stickerInfo() const { return m_info; }
    void setStickerInfo(const SVxAnimatedStickerInfo& info) { m_info = info; }
    bool isPanoramic() const { return m_isPanoramic; }
    void setVideoResolution(const SVxProjVideoSettings& video);
    const SVxProjVideoSettings& videoResolution() const { return m_video; }
    float fillScaleFactor() const { return m_fillScaleFactor; }
    // The vertical scale of the sticker's scene onto the canvas under the effect's "Fill Mode".
    void updateFillScaleFactor(const SVxProjVideoSettings& video);
    void setCurrentKeyFrameTime(std::int64_t time) { m_keyFrameTime = time; }
    const CVxString& getPackageId() const { return m_packageId; }
    void setPackageId(const CVxString& id) { m_packageId = id; }

    float getScale() const;
    void setScale(float scale);
    float getRotationZ() const;
    void setRotationZ(float degrees);
    float getSeparatedScaleX() const;
    void setSeparatedScaleX(float scale);
    float getSeparatedScaleY() const;
    void setSeparatedScaleY(float scale);
    void getTranslation(float* x, float* y) const;
    void setTranslation(float x, float y);
    bool isHorizontalFlip() const;
    void setHorizontalFlip(bool flip);
    bool isVerticalFlip() const;
    void setVerticalFlip(bool flip);
    float getOpacity() const;
    void setOpacity(float opacity);
    float getCenterAzimuthAngle() const { return panoramicValue("Sticker Center Azimuth Angle"); }
    void setCenterAzimuthAngle(float value) { setPanoramicValue("Sticker Center Azimuth Angle", value); }
    float getCenterPolarAngle() const { return panoramicValue("Sticker Center Polar Angle"); }
    void setCenterPolarAngle(float value) { setPanoramicValue("Sticker Center Polar Angle", value); }
    float getPolarAngleRange() const { return panoramicValue("Sticker Polar Angle Range"); }
    void setPolarAngleRange(float value) { setPanoramicValue("Sticker Polar Angle Range", value); }

    // The untransformed box in transform units, y up; zero for a panoramic sticker.
    SVxRectF getOriginalBoundingRect() const;
    // Appends the transformed box's corners: (left, top), (left, bottom), (right, bottom), (right, top).
    void getStickerBoundingVertices(std::vector<CVxPointF>& out) const;
    bool getTransformKeyFrameControlPoint(const CVxByteArray& name, double backward[2], double forward[2]) const;
    bool setTransformKeyFrameControlPoint(const CVxByteArray& name, const double backward[2], const double forward[2]);

    std::int32_t getAnimationPeriod() const;
    std::int32_t getInAnimationDuration() const;
    std::int32_t getOutAnimationDuration() const;
    void setAnimationPeriod(std::int32_t period);
    void setInAnimationDuration(std::int32_t duration);
    bool setOutAnimationDuration(std::int32_t duration);
    // Each stores its id only when the storyboard with it was built.
    bool applyInAnimation(const CVxString& id);
    bool applyOutAnimation(const CVxString& id);
    bool applyPeriodAnimation(const CVxString& id);
    const CVxString& inAnimationId() const { return m_inAnimationId; }
    const CVxString& outAnimationId() const { return m_outAnimationId; }
    const CVxString& periodAnimationId() const { return m_periodAnimationId; }
    bool rebuildAnimationStoryboard();
    // The base description with the animation fragments spliced in, stored as "Description String";
    // false (nothing stored) when a package cannot be used or the description has no storyboard.
    bool applyAnimationPackages(const CVxString& periodId, const CVxString& inId, const CVxString& outId);

    // Any thread.
    void getVolumeGain(float* left, float* right) const;
    void setVolumeGain(float left, float right);

protected:
    CVxProjAnimatedSticker(CVxAppFxInstance* effect, const SVxAnimatedStickerInfo& info, bool isPanoramic);

    // The sticker's length in milliseconds, at least 1.
    virtual std::int32_t getDurationMs() const = 0;
    virtual CVxString getAssetPackageRootPath() const = 0;
    // Asset types 16 period, 17 in and 18 out animation.
    virtual bool resolveAnimationPackage(const CVxString& id, int assetType, SVxStickerAnimationPackage& out) = 0;

    // A new description for the animations to be spliced into, stored as it is until they are; the
    // one in use again changes nothing.
    void setBaseDescription(const CVxString& description);

private:
    float transformValue(const char* name) const;
    void setTransformValue(const char* name, float value);
    float panoramicValue(const char* name) const;
    void setPanoramicValue(const char* name, float value);
    // The fragment of one package fitted to this sticker; false when the package cannot be used.
    bool buildFragment(const CVxString& id, int assetType, std::int32_t duration, bool alwaysRetime,
        std::int32_t timeOffset, const CVxString& root, CVxString& fragment);

    SVxProjVideoSettings m_video;
    float m_fillScaleFactor = 1.0f;
    std::int64_t m_keyFrameTime = -1;
    CVxString m_packageId;
    // Held past the owner's detach, for the getters that answer then.
    CVxRefPtr<CVxAppFxInstance> m_effect;
    const bool m_isPanoramic;
    mutable std::shared_mutex m_volumeLock;
    float m_leftGain = 1.0f;
    float m_rightGain = 1.0f;
    CVxString m_baseDescription;
    CVxString m_inAnimationId;
    CVxString m_outAnimationId;
    CVxString m_periodAnimationId;
    SVxAnimatedStickerInfo m_info;
};
