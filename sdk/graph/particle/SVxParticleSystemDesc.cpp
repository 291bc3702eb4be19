/*
 * Defines the emitter's destructor where the sub-emitter type is complete.
 */
#include "SVxParticleSystemDesc.h"

SVxParticleEmitterDesc::~SVxParticleEmitterDesc() = default;
