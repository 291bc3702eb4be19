#version 450
#include "GpuCompositorBlend.glsl"
#include "GpuCompositorSeparable.glsl"
#include "GpuCompositorPerChannel.glsl"

float blendChannel(float s, float d)
{
    if (s >= 1.0)
        return 1.0;
    if (s >= 0.5)
        return min(1.0, d / (2.0 * (1.0 - s)));
    if (s <= 0.0)
        return 0.0;
    return 1.0 - min(1.0, (1.0 - d) / (2.0 * s));
}
