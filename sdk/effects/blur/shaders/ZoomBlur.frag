#version 450

// Sixteen taps from the pixel towards the centre, averaged.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 center;
    vec2 texelStep;
    float blurLength;
    int sampleCount;
    float interpolateParam;
} u;

layout(binding = 1) uniform sampler2D texSampler;

#include "ZoomBlurTaps.glsl"

void main()
{
    vec2 shift = ZoomStep(vTexCoord);
    vec4 sum = vec4(0.0);
    for (int k = 0; k < 16; ++k)
        sum += texture(texSampler, vTexCoord + float(k) * shift);
    fragColor = sum / float(u.sampleCount);
}
