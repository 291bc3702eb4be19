#pragma once

#include "CVxString.h"
#include "CVxVariant.h"

#include <cstdint>
#include <vector>

class IVxEffectSettings;
struct SVxEffectQueryInfo;

// How the engine reads one clip of the model while it builds and renders a timeline: its filters,
// their settings, its attributes and the time map of a speed curve. Engine threads call it; the
// model takes the clip's locks inside.
struct SVxClipCallback {
    virtual ~SVxClipCallback() = default;

    // Appends the ids of the clip's video (video true) or audio filters in render order.
    virtual void getFilterIds(std::vector<std::int64_t>* ids, bool video) = 0;
    // False leaves the filter out.
    virtual bool getFilterInfo(std::int64_t id, SVxEffectQueryInfo* info, bool video) = 0;
    // Fills the settings for the time already set in them; false for an unknown id.
    virtual bool applyFilterSettings(std::int64_t id, IVxEffectSettings* settings, bool video) = 0;
    // The attribute under key in out, an invalid variant for a key the clip does not know.
    virtual CVxVariant* getAttribute(CVxVariant* out, const CVxString& key) = 0;
    // The source time at a stream time of a clip with a speed curve.
    virtual std::int64_t mapTimelineToFile(std::int64_t time) = 0;
};
