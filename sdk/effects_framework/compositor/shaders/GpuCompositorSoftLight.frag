#version 450
#include "GpuCompositorBlend.glsl"
#include "GpuCompositorSeparable.glsl"
#include "GpuCompositorPerChannel.glsl"

float blendChannel(float s, float d)
{
    if (s <= 0.5)
        return d - (1.0 - 2.0 * s) * d * (1.0 - d);
    if (d <= 0.25)
        return d + (2.0 * s - 1.0) * d * ((16.0 * d - 12.0) * d + 3.0);
    return d + (2.0 * s - 1.0) * (sqrt(d) - d);
}
