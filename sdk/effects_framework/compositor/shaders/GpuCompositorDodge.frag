#version 450
#include "GpuCompositorBlend.glsl"
#include "GpuCompositorSeparable.glsl"
#include "GpuCompositorPerChannel.glsl"

float blendChannel(float s, float d)
{
    if (d <= 0.0)
        return 0.0;
    if (s >= 1.0)
        return 1.0;
    return min(1.0, d / (1.0 - s));
}
