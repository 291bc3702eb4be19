#pragma once

#include "CVxAppFxInstance.h"
#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

// One effect that the video processor sets up before the first frame, with settings filled for
// the effect's first time.
struct SVxPreparedEffect {
    CVxByteArray effectName;
    // 1 for the main effect of a transition.
    std::uint8_t transition = 0;
    CVxComPtr<IVxEffectContext> effectContext;
    // Null when the effect takes no settings.
    CVxComPtr<IVxEffectSettings> settings;
    // Null for transitions.
    CVxRefPtr<CVxAppFxInstance> instance;
};

// The effects of an engine timeline to set up: every effect name met, and an entry for each
// effect that has a context. Owned by the video processor.
struct SVxEffectPreparationList {
    std::unordered_set<CVxByteArray> effectNames;
    std::vector<SVxPreparedEffect> effects;
};
