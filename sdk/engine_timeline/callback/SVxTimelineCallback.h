#pragma once

#include "CVxRefCountedObjBase.h"

#include <cstdint>
#include <vector>

class IVxEffectSettings;
struct SVxGraphCompositorInfo;
struct SVxEffectQueryInfo;

// How the engine reads a timeline's own filters for every frame: which effects to render in which
// order, what each one is, its settings at the frame's time, the graph compositor at a time, and a
// cache cell the engine keeps one object in. Engine threads call it; the model guards its side
// with the timeline's filter mutex and cache mutex.
struct SVxTimelineCallback {
    virtual ~SVxTimelineCallback() = default;

    // Appends item ids in the order the engine applies them.
    virtual void collectRenderItems(std::vector<std::int64_t>* out) = 0;
    virtual bool getItemInfo(std::int64_t itemId, SVxEffectQueryInfo* out) = 0;
    virtual bool applyItemSettings(std::int64_t itemId, IVxEffectSettings* settings) = 0;
    virtual bool getGraphCompositorAt(std::int64_t time, SVxGraphCompositorInfo* out) = 0;
    // The cell's id (-1 when empty); the item id, time and object (new reference) through the
    // pointers, any of which may be null.
    virtual std::int64_t getCachedObject(
        std::int64_t* itemId, std::int64_t* time, CVxRefPtr<CVxRefCountedObjBase>* object)
        = 0;
    // Replaces the object when the id is the cell's.
    virtual void setCachedObject(std::int64_t id, CVxRefCountedObjBase* object) = 0;
};
