#pragma once

#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "IVxEffectContext.h"

#include <cstdint>
#include <vector>

class CVxEngineClip;
struct SVxTransitionCallback;

// A transition of the engine timeline between two clips on the two sub-tracks of a pair. The
// effect contexts are fetched from the model once, when the timeline is built.
struct SVxEngineTransition {
    CVxEngineClip* source = nullptr;
    CVxEngineClip* destination = nullptr;
    std::int64_t effectIn = 0;
    std::int64_t effectOut = 0;
    CVxByteArray effectName;
    CVxComPtr<IVxEffectContext> effectContext;
    std::vector<CVxByteArray> extraEffectNames;
    // One per extra name; an entry may be null.
    std::vector<CVxComPtr<IVxEffectContext>> extraEffectContexts;
    SVxTransitionCallback* callback = nullptr;
};
