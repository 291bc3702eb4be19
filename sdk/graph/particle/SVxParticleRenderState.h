#pragma once

// The GPU data an emitter keeps for its particles; drawing fills it, the simulation does not touch
// it.
struct SVxParticleRenderState {
};
