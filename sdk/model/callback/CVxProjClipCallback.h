#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxClipCallback.h"

class CVxAppFxInstance;
class CVxProjClip;

// The engine's view of one clip, owned by the clip and living as long as it. This class gives an
// audio clip's answers and the ones both kinds share; CVxProjVideoClipCallback adds a video clip's.
// Engine threads call it: the effect lists are read under the clip's audio or video mutex, the
// gains and fades under its attribute lock, and the placement fields without a lock, since edits
// of them stop the engine first.
class CVxProjClipCallback : public SVxClipCallback {
public:
    explicit CVxProjClipCallback(CVxProjClip* clip)
        : m_clip(clip)
    {
    }

    bool getAVFileInfo(SVxAVFileInfo* out) override;
    std::int32_t getGopSize() override { return 0; }
    bool getAVFileExtraInfo(bool, IVxAVFileExtraInfo**) override { return false; }
    void getFilterIds(std::vector<std::int64_t>* out, bool video) override;
    bool getFilterInfo(std::int64_t itemId, SVxEffectQueryInfo* out, bool video) override;
    bool applyFilterSettings(std::int64_t itemId, IVxEffectSettings* settings, bool video) override;
    void getVolumeAtTime(float* left, float* right, std::int64_t time) override;
    std::uint64_t* getReferenceSize(std::uint64_t* out) override;
    std::int32_t getReferenceFill(float* rgba, float* blurRadius) override;
    std::int32_t getImageMotionMode() override;
    bool isImageMotionDisabled() override;
    void getImageMotionROI(float* start, float* end) override;
    void getImageRegion(float* rect) override;
    std::int32_t getExtraRotation() override { return 0; }
    bool isPlacementFlagSet() override { return true; }
    bool getPlacementOffset(float* x, float* y) override;
    std::int32_t getPlacementBackground(float* rgba) override;
    bool getPropertyFxId(std::int64_t* out) override;
    CVxVariant* getAttribute(CVxVariant* out, const CVxString& key) override;
    std::int64_t mapTimelineToFile(std::int64_t time) override;

protected:
    CVxProjClip* clip() const { return m_clip; }
    // The video kind's steps; an audio clip has no video effects.
    virtual void appendVideoFilterIds(std::vector<std::int64_t>*) { }
    // The instance with the item id, with the fields of out that depend on where it was found.
    virtual CVxRefPtr<CVxAppFxInstance> findVideoFilter(std::int64_t, SVxEffectQueryInfo*) { return nullptr; }
    virtual bool applyVideoFilterSettings(std::int64_t, IVxEffectSettings*) { return false; }

private:
    CVxRefPtr<CVxAppFxInstance> findAudioFilter(std::int64_t itemId, SVxEffectQueryInfo* out) const;

    CVxProjClip* const m_clip;
};
