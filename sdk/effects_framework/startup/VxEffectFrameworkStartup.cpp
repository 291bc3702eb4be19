// What the effect framework makes before main: the name maps of the two built-in registries, so
// that they exist before the first effect is asked for and no thread has to build them later, and
// the processor count by which host effects slice their work. Linked as an object into every
// program that links sdk_effects_framework, since nothing refers to it.
#include "CVxBuiltinEffectTable_p.h"
#include "VxEffectProcessorCount_p.h"
#include "VxThreadCounts.h"

namespace {

const struct SEffectFrameworkStartup {
    SEffectFrameworkStartup()
    {
        VxBuiltinVideoEffectTable();
        VxBuiltinAudioEffectTable();
        VxSetEffectProcessorCount(int(VxGetProcessorCount()));
    }
} kStartup;

} // namespace
