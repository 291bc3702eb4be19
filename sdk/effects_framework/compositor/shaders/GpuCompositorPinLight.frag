#version 450
#include "GpuCompositorBlend.glsl"
#include "GpuCompositorSeparable.glsl"
#include "GpuCompositorPerChannel.glsl"

float blendChannel(float s, float d)
{
    if (d >= 2.0 * s - 1.0)
        return 2.0 * s >= d ? d : 2.0 * s;
    return s >= 0.5 ? 2.0 * s - 1.0 : 0.0;
}
