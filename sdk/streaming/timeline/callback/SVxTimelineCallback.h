#pragma once

#include <cstdint>
#include <vector>

class IVxEffectSettings;
struct SVxEffectQueryInfo;

// How the engine reads the filters of one timeline of the model while it renders. Engine threads
// call it; the model takes the timeline's locks inside.
struct SVxTimelineCallback {
    virtual ~SVxTimelineCallback() = default;

    // Appends the ids of the timeline's filters in drawing order.
    virtual void collectRenderItems(std::vector<std::int64_t>* ids) = 0;
    // False leaves the item out.
    virtual bool getItemInfo(std::int64_t id, SVxEffectQueryInfo* info) = 0;
    // Fills the settings for the time already set in them; false for an unknown id.
    virtual bool applyItemSettings(std::int64_t id, IVxEffectSettings* settings) = 0;
};
