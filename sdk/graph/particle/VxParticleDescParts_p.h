#pragma once

#include "SVxParticleSystemDesc.h"

#include <vector>

class CVxXmlStreamReader;

// Readers of the elements inside an emitter, each standing on its start element and consuming it
// whole.

void ParticleReadDirection(CVxXmlStreamReader& reader, SVxParticleDirectionDesc* direction);
void ParticleReadShape(CVxXmlStreamReader& reader, SVxParticleShapeDesc* shape);
// Fills the emitter's animation of the element's name unless one was read before.
void ParticleReadAnimation(CVxXmlStreamReader& reader, SVxParticleEmitterDesc* emitter);
// Appends the condition when it can hold.
void ParticleReadCondition(CVxXmlStreamReader& reader, std::vector<SVxParticleConditionDesc>* conditions);
