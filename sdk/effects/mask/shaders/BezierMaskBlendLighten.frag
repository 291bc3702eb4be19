#version 450
#include "BezierMaskBlend.glsl"

float blend(float a0, float a1)
{
    return max(a0, a1);
}
