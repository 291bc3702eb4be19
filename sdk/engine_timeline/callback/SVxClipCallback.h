#pragma once

#include "CVxString.h"
#include "CVxVariant.h"

#include <cstdint>
#include <vector>

class IVxAVFileExtraInfo;
class IVxEffectSettings;
struct SVxAVFileInfo;
struct SVxEffectQueryInfo;

// How the engine reads one clip, or a sound played as a clip, while it builds and renders a
// timeline: media facts, the effects to apply and their settings, the volume, the placement of a
// video clip, options by key and the time map. Engine threads call it; the model's side guards
// what the GUI thread may change while the engine runs.
struct SVxClipCallback {
    virtual ~SVxClipCallback() = default;

    virtual bool getAVFileInfo(SVxAVFileInfo* out) = 0;
    // Frames between keyframes; -1 unknown, 0 for sounds.
    virtual std::int32_t getGopSize() = 0;
    // out gets a new reference.
    virtual bool getAVFileExtraInfo(bool refresh, IVxAVFileExtraInfo** out) = 0;
    // Appends the item ids of the video or the audio effects in the order they apply.
    virtual void getFilterIds(std::vector<std::int64_t>* out, bool video) = 0;
    virtual bool getFilterInfo(std::int64_t itemId, SVxEffectQueryInfo* out, bool video) = 0;
    virtual bool applyFilterSettings(std::int64_t itemId, IVxEffectSettings* settings, bool video) = 0;
    // At a timeline time; either pointer may be null.
    virtual void getVolumeAtTime(float* left, float* right, std::int64_t time) = 0;
    // Width and height as two int32; returns out.
    virtual std::uint64_t* getReferenceSize(std::uint64_t* out) = 0;
    // The fill mode; either pointer may be null.
    virtual std::int32_t getReferenceFill(float* rgba, float* blurRadius) = 0;
    virtual std::int32_t getImageMotionMode() = 0;
    virtual bool isImageMotionDisabled() = 0;
    // Left, top, right, bottom; either pointer may be null.
    virtual void getImageMotionROI(float* start, float* end) = 0;
    virtual void getImageRegion(float* rect) = 0;
    // Quarter turns.
    virtual std::int32_t getExtraRotation() = 0;
    virtual bool isPlacementFlagSet() = 0;
    virtual bool getPlacementOffset(float* x, float* y) = 0;
    virtual std::int32_t getPlacementBackground(float* rgba) = 0;
    // Writes -1 first.
    virtual bool getPropertyFxId(std::int64_t* out) = 0;
    // Returns out; an invalid variant for an unknown key.
    virtual CVxVariant* getAttribute(CVxVariant* out, const CVxString& key) = 0;
    virtual std::int64_t mapTimelineToFile(std::int64_t time) = 0;
};
