#version 450
#include "BezierMaskBlend.glsl"

float blend(float a0, float a1)
{
    return a0 + a1 * (1.0 - a0);
}
