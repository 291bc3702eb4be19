#pragma once

#include "CVxAppFxInstance.h"
#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "IVxEffectContext.h"

#include <cstdint>

// What the timeline callback tells the engine of the graph compositor at a time. The engine owns
// the record and may reuse it; each fill replaces the instance it held.
struct SVxGraphCompositorInfo {
    CVxComPtr<IVxEffectContext> effectObject;
    CVxRefPtr<CVxAppFxInstance> instance;
    std::int32_t parameter = 0;
    std::int64_t inPoint = 0;
    std::int64_t outPoint = 0;
    CVxString description;
    CVxString resourceFolder;
};
