#version 450

#define PARTICLE_TABLES 1
#include "ParticleFragment.glsl"
