/*
 * Registers the effect by name during static initialisation, pairing the creator of its descriptor
 * with that of the effect.
 */
#include "CVxBuiltinEffectRegistration.h"
#include "CVxPluginVideoEffectDesc_p.h"
#include "CVxPluginVideoEffect_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kPluginVideoRegistration("plugin video fx",
    VxCreateVideoEffectDescriptor<CVxPluginVideoEffectDesc>,
    VxCreateVideoEffect<CVxPluginVideoEffectDesc, CVxPluginVideoEffect>);

} // namespace
