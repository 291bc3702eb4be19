#version 450

#define PARTICLE_TABLES 0
#define PARTICLE_ROTATION 0
#include "ParticleVertex.glsl"
