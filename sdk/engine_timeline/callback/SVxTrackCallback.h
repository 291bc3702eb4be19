#pragma once

#include "CVxString.h"
#include "CVxVariant.h"

#include <cstdint>
#include <vector>

class IVxEffectSettings;
struct SVxEffectQueryInfo;

// How the engine reads one track's filters while it lays out and renders frames, and a video
// track's display attributes. Engine threads call it; the model guards its side with the track's
// filter mutex and attribute lock.
struct SVxTrackCallback {
    virtual ~SVxTrackCallback() = default;

    // Appends the item ids of the track's filters in drawing order: later ones are drawn over.
    virtual void collectRenderItems(std::vector<std::int64_t>* out) = 0;
    virtual bool getItemInfo(std::int64_t itemId, SVxEffectQueryInfo* out) = 0;
    virtual bool applyItemSettings(std::int64_t itemId, IVxEffectSettings* settings) = 0;
    // An invalid variant for an unknown key.
    virtual CVxVariant getAttribute(const CVxString& key) = 0;
};
