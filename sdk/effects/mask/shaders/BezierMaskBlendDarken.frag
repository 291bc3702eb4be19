#version 450
#include "BezierMaskBlend.glsl"

float blend(float a0, float a1)
{
    return min(a0, a1);
}
