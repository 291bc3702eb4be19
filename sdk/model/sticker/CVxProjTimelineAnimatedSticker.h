#pragma once

#include "CVxProjAnimatedSticker.h"
#include "CVxProjTimelineFilter.h"

// An animated sticker on the timeline over [in, out). Its animations follow its range and the
// timeline's video size; a sticker with sound has the engine rebuild its audio before it moves.
// The transform forwarders act only while the sticker is attached and give neutral values after
// (opacity excepted). GUI thread.
class CVxProjTimelineAnimatedSticker : public CVxProjTimelineFilter, public CVxProjAnimatedSticker {
public:
    CVxProjTimelineAnimatedSticker(CVxProjTimeline* timeline, CVxAppFxInstance* instance,
        const SVxAnimatedStickerInfo& info, bool isPanoramic, IVxProjContextResources* resources);

    // The timeline's video size changed: the sticker's scale on it, then its animations.
    void onVideoResolutionChanged(const SVxProjVideoSettings& video);

    void onBeforeRangeChange() override;
    void onInPointChanged(std::int64_t) override { rebuildAnimationStoryboard(); }
    void onOutPointChanged(std::int64_t) override { rebuildAnimationStoryboard(); }

    float getScale() const { return attached() ? CVxProjAnimatedSticker::getScale() : 1.0f; }
    void setScale(float scale)
    {
        if (attached())
            CVxProjAnimatedSticker::setScale(scale);
    }
    float getRotationZ() const { return attached() ? CVxProjAnimatedSticker::getRotationZ() : 0.0f; }
    void setRotationZ(float degrees)
    {
        if (attached())
            CVxProjAnimatedSticker::setRotationZ(degrees);
    }
    void getTranslation(float* x, float* y) const;
    void setTranslation(float x, float y)
    {
        if (attached())
            CVxProjAnimatedSticker::setTranslation(x, y);
    }
    bool isHorizontalFlip() const { return attached() && CVxProjAnimatedSticker::isHorizontalFlip(); }
    void setHorizontalFlip(bool flip)
    {
        if (attached())
            CVxProjAnimatedSticker::setHorizontalFlip(flip);
    }
    bool isVerticalFlip() const { return attached() && CVxProjAnimatedSticker::isVerticalFlip(); }
    void setVerticalFlip(bool flip)
    {
        if (attached())
            CVxProjAnimatedSticker::setVerticalFlip(flip);
    }
    void setOpacity(float opacity)
    {
        if (attached())
            CVxProjAnimatedSticker::setOpacity(opacity);
    }
    float getCenterAzimuthAngle() const { return attached() ? CVxProjAnimatedSticker::getCenterAzimuthAngle() : 0.0f; }
    void setCenterAzimuthAngle(float value)
    {
        if (attached())
            CVxProjAnimatedSticker::setCenterAzimuthAngle(value);
    }
    float getCenterPolarAngle() const { return attached() ? CVxProjAnimatedSticker::getCenterPolarAngle() : 0.0f; }
    void setCenterPolarAngle(float value)
    {
        if (attached())
            CVxProjAnimatedSticker::setCenterPolarAngle(value);
    }
    float getPolarAngleRange() const { return attached() ? CVxProjAnimatedSticker::getPolarAngleRange() : 0.0f; }
    void setPolarAngleRange(float value)
    {
        if (attached())
            CVxProjAnimatedSticker::setPolarAngleRange(value);
    }

protected:
    ~CVxProjTimelineAnimatedSticker() override = default;

    std::int32_t getDurationMs() const override;
    CVxString getAssetPackageRootPath() const override;
    bool resolveAnimationPackage(const CVxString& id, int assetType, SVxStickerAnimationPackage& out) override;

private:
    bool attached() const { return contextResources() != nullptr; }
};
