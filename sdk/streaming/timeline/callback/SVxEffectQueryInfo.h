#pragma once

#include "CVxAppFxInstance.h"
#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "IVxEffectContext.h"
#include "IVxEffectDescriptor.h"

#include <cstdint>
#include <vector>

// What the model tells the engine about one effect of a clip, track or timeline. The engine makes
// the record and the model's query fills it; the references are released with the record.
struct SVxEffectQueryInfo {
    // The built-in effect behind the effect's descriptor.
    CVxByteArray effectName;
    CVxComPtr<IVxEffectDescriptor> descriptor;
    // Null when the effect needs no context.
    CVxComPtr<IVxEffectContext> effectContext;
    CVxRefPtr<CVxAppFxInstance> instance;
    std::int64_t inPoint = 0;
    std::int64_t outPoint = 0;
    // Media files the effect reads, in the order of its file parameters.
    std::vector<CVxString> filePaths;
    // The effect's "Clip Trim Used" parameter: it reads its media in step with the clip's own.
    std::uint8_t clipTrimUsed = 0;
};
