#pragma once

#include "SVxClipCallback.h"

// The engine's view of a sound that plays as an audio clip without being one (a sticker's sound):
// the answers of a clip with no picture, no effects and no placement. The kinds give the file's
// facts and the volume. Engine threads call it.
class CVxBaseClipCallback : public SVxClipCallback {
public:
    std::int32_t getGopSize() override { return 0; }
    bool getAVFileExtraInfo(bool, IVxAVFileExtraInfo**) override { return false; }
    void getFilterIds(std::vector<std::int64_t>*, bool) override { }
    bool getFilterInfo(std::int64_t, SVxEffectQueryInfo*, bool) override { return false; }
    bool applyFilterSettings(std::int64_t, IVxEffectSettings*, bool) override { return false; }
    std::uint64_t* getReferenceSize(std::uint64_t* out) override;
    std::int32_t getReferenceFill(float* rgba, float* blurRadius) override;
    std::int32_t getImageMotionMode() override { return 0; }
    bool isImageMotionDisabled() override { return false; }
    void getImageMotionROI(float* start, float* end) override;
    void getImageRegion(float* rect) override;
    std::int32_t getExtraRotation() override { return 0; }
    bool isPlacementFlagSet() override { return true; }
    bool getPlacementOffset(float* x, float* y) override;
    std::int32_t getPlacementBackground(float* rgba) override;
    bool getPropertyFxId(std::int64_t*) override { return false; }
    CVxVariant* getAttribute(CVxVariant* out, const CVxString&) override;
    std::int64_t mapTimelineToFile(std::int64_t) override { return 0; }
};
