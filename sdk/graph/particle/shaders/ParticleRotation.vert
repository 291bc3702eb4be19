#version 450

#define PARTICLE_TABLES 1
#define PARTICLE_ROTATION 1
#include "ParticleVertex.glsl"
