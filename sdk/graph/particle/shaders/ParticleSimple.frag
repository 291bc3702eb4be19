#version 450

#define PARTICLE_TABLES 0
#include "ParticleFragment.glsl"
