#pragma once

#include "CVxAppFxInstance.h"
#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "IVxEffectContext.h"
#include "IVxEffectDescriptor.h"

#include <cstdint>
#include <deque>

// What a clip, track or timeline callback tells the engine of one of its effects. The engine owns
// the record; the counted members keep the effect alive after the model dropped it.
struct SVxEffectQueryInfo {
    // The built-in effect behind the instance's descriptor.
    CVxByteArray effectName;
    CVxComPtr<IVxEffectDescriptor> descriptor;
    // Only for effects that need an effect context.
    CVxComPtr<IVxEffectContext> effectObject;
    CVxRefPtr<CVxAppFxInstance> instance;
    // Clip effects: relative to the clip, out -1 running to the clip's end; track and timeline
    // items: on the timeline.
    std::int64_t inPoint = 0;
    std::int64_t outPoint = -1;
    // The media files the effect reads, one per file-path parameter in index order.
    std::deque<CVxString> filePaths;
    bool clipTrimUsed = false;
    bool raw = false;
    bool parametersKeyframed = false;
    bool caption = false;
    bool sticker = false;
    // Track filters: the filter processes the composite of the layers up to its track.
    bool compositeStage = false;
    // Track and timeline items: 0 video fx, theme effect or overlay; 1 caption or compound
    // caption item; 256 animated sticker.
    std::int32_t itemKind = 0;
};
