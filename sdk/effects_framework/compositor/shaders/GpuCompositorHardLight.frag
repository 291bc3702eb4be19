#version 450
#include "GpuCompositorBlend.glsl"
#include "GpuCompositorSeparable.glsl"
#include "GpuCompositorPerChannel.glsl"

float blendChannel(float s, float d)
{
    return s <= 0.5 ? 2.0 * s * d : 1.0 - 2.0 * (1.0 - s) * (1.0 - d);
}
