#pragma once

#include "CVxByteArray.h"

#include <cstdint>
#include <vector>

struct SVxBuilderClip;
struct SVxTransitionCallback;

// A transition at a cut between two touching clips of a builder track.
struct SVxBuilderTransition {
    SVxBuilderClip* source = nullptr;
    SVxBuilderClip* destination = nullptr;
    std::int64_t effectIn = 0;
    std::int64_t effectOut = 0;
    CVxByteArray effectName;
    std::vector<CVxByteArray> extraEffectNames;
    SVxTransitionCallback* callback = nullptr;
};
