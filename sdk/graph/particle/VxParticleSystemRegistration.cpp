/*
 * Registers the effect under the name "particle" through a static object, whose constructor does
 * the work during static initialization.
 */
#include "CVxBuiltinEffectRegistration.h"
#include "CVxParticleSystem_p.h"
#include "CVxParticleSystemEffectDesc.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kParticleSystemRegistration("particle",
    VxCreateVideoEffectDescriptor<CVxParticleSystemEffectDesc>,
    VxCreateVideoEffect<CVxParticleSystemEffectDesc, CVxParticleSystem>);

} // namespace
