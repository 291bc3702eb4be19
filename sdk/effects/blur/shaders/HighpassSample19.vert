#version 450
#include "TapCentre.glsl"
