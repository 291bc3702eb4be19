#pragma once

#include "CVxProjClipCallback.h"

class CVxProjVideoClip;

// The engine's view of a video clip: its video effects, reference fill, image motion, placement
// and attributes on top of what every clip answers.
class CVxProjVideoClipCallback : public CVxProjClipCallback {
public:
    explicit CVxProjVideoClipCallback(CVxProjVideoClip* clip);

    std::int32_t getGopSize() override;
    bool getAVFileExtraInfo(bool refresh, IVxAVFileExtraInfo** out) override;
    std::uint64_t* getReferenceSize(std::uint64_t* out) override;
    std::int32_t getReferenceFill(float* rgba, float* blurRadius) override;
    std::int32_t getImageMotionMode() override;
    bool isImageMotionDisabled() override;
    void getImageMotionROI(float* start, float* end) override;
    void getImageRegion(float* rect) override;
    std::int32_t getExtraRotation() override;
    bool getPlacementOffset(float* x, float* y) override;
    std::int32_t getPlacementBackground(float* rgba) override;
    bool getPropertyFxId(std::int64_t* out) override;
    CVxVariant* getAttribute(CVxVariant* out, const CVxString& key) override;

protected:
    void appendVideoFilterIds(std::vector<std::int64_t>* out) override;
    CVxRefPtr<CVxAppFxInstance> findVideoFilter(std::int64_t itemId, SVxEffectQueryInfo* out) override;
    bool applyVideoFilterSettings(std::int64_t itemId, IVxEffectSettings* settings) override;

private:
    // The instance with the item id among the video lists, the theme effects and the property
    // effect; the caller holds the video mutex.
    CVxAppFxInstance* findLocked(std::int64_t itemId, SVxEffectQueryInfo* out) const;

    CVxProjVideoClip* const m_videoClip;
};
