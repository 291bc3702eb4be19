// Builds the name maps of the two built-in registries before main, so that they exist before the
// first effect is asked for and no thread has to build them later. Linked as an object into every
// program that links sdk_effects_framework, since nothing refers to it.
#include "CVxBuiltinEffectTable_p.h"

namespace {

const struct SBuiltinEffectTableBuilder {
    SBuiltinEffectTableBuilder()
    {
        VxBuiltinVideoEffectTable();
        VxBuiltinAudioEffectTable();
    }
} kBuilder;

} // namespace
