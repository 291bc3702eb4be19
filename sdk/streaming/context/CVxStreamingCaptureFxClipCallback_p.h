#pragma once

#include "SVxClipCallback.h"

class CVxAppFxInstance;
class CVxStreamingCaptureFxDesc;

// One clip of a capture effect description as the engine reads it: kind 0 the capture clip, whose
// effects are the description's capture effects; kind 1 an upper and kind 2 a lower clip, with
// their own effects and media. The placement of every clip is the plain full-frame one. Made and
// owned by the description.
class CVxStreamingCaptureFxClipCallback : public SVxClipCallback {
public:
    CVxStreamingCaptureFxClipCallback(CVxStreamingCaptureFxDesc* description, int kind, int index)
        : m_description(description)
        , m_kind(kind)
        , m_index(index)
    {
    }

    bool getAVFileInfo(SVxAVFileInfo* out) override;
    std::int32_t getGopSize() override { return 0; }
    bool getAVFileExtraInfo(bool refresh, IVxAVFileExtraInfo** out) override;
    // The video or the audio effects of the clip's list, by their place in it.
    void getFilterIds(std::vector<std::int64_t>* out, bool video) override;
    bool getFilterInfo(std::int64_t itemId, SVxEffectQueryInfo* out, bool video) override;
    bool applyFilterSettings(std::int64_t itemId, IVxEffectSettings* settings, bool video) override;
    void getVolumeAtTime(float* left, float* right, std::int64_t time) override;
    std::uint64_t* getReferenceSize(std::uint64_t* out) override;
    std::int32_t getReferenceFill(float* rgba, float* blurRadius) override;
    std::int32_t getImageMotionMode() override { return 2; }
    bool isImageMotionDisabled() override { return true; }
    void getImageMotionROI(float* start, float* end) override;
    void getImageRegion(float* rect) override;
    std::int32_t getExtraRotation() override { return 0; }
    bool isPlacementFlagSet() override { return true; }
    bool getPlacementOffset(float* x, float* y) override;
    std::int32_t getPlacementBackground(float* rgba) override;
    bool getPropertyFxId(std::int64_t* out) override;
    CVxVariant* getAttribute(CVxVariant* out, const CVxString& key) override;
    std::int64_t mapTimelineToFile(std::int64_t) override { return 0; }

private:
    std::size_t effectCount() const;
    CVxAppFxInstance* effectAt(std::int64_t itemId) const;
    // The list's effect at itemId is a video effect (video) or an audio one.
    bool isOfKind(std::int64_t itemId, bool video) const;

    CVxStreamingCaptureFxDesc* const m_description;
    const int m_kind;
    const int m_index;
};
