#version 450
#include "BezierMaskBlend.glsl"
#include "MaskBlendModes.glsl"

float blend(float a0, float a1)
{
    return maskBlend(5, a0, a1);
}
