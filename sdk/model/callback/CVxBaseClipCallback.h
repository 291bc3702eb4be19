#pragma once

#include "CVxString.h"
#include "SVxClipCallback.h"

class IVxProjContextResources;

// A sound that the engine plays as an audio clip of its own (theme music, a sticker's sound): the
// file it probes through the context resources, and neutral answers to everything a picture or a
// clip's effects would give. Subclasses answer the volume. Engine threads call it.
class CVxBaseClipCallback : public SVxClipCallback {
public:
    CVxBaseClipCallback(IVxProjContextResources* resources, const CVxString& path)
        : m_resources(resources)
        , m_path(path)
    {
    }

    const CVxString& path() const { return m_path; }

    bool getAVFileInfo(SVxAVFileInfo* out) override;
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
    CVxVariant* getAttribute(CVxVariant* out, const CVxString& key) override;
    std::int64_t mapTimelineToFile(std::int64_t) override { return 0; }

private:
    IVxProjContextResources* const m_resources;
    const CVxString m_path;
};
