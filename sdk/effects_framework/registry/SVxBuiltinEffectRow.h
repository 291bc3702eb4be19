#pragma once

#include "VxBuiltinEffects.h"

#include <vector>

// One row of a built-in registry: the name is fixed, the creators are null until the effect's
// start-up registration fills them.
template <typename EffectCreator> struct SVxBuiltinEffectRow {
    const char* name;
    VxEffectDescriptorCreator descriptorCreator;
    EffectCreator effectCreator;
};

using SVxBuiltinVideoEffectRow = SVxBuiltinEffectRow<VxVideoEffectCreator>;
using SVxBuiltinAudioEffectRow = SVxBuiltinEffectRow<VxAudioEffectCreator>;

// Copies of the rows in table order, to show which are filled.
std::vector<SVxBuiltinVideoEffectRow> VxBuiltinVideoEffectRows();
std::vector<SVxBuiltinAudioEffectRow> VxBuiltinAudioEffectRows();
