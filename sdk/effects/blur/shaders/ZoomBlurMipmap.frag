#version 450

// The zoom streak over the mix of two levels, each stepped from its own coordinate.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec2 vAlphaTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 center;
    vec2 texelStep;
    float blurLength;
    int sampleCount;
    float interpolateParam;
} u;

layout(binding = 1) uniform sampler2D texSampler1;
layout(binding = 2) uniform sampler2D texSampler2;

#include "ZoomBlurTaps.glsl"

void main()
{
    vec2 largerShift = ZoomStep(vTexCoord);
    vec2 smallerShift = ZoomStep(vAlphaTexCoord);
    vec4 sum = vec4(0.0);
    for (int k = 0; k < 16; ++k) {
        sum += mix(texture(texSampler1, vTexCoord + float(k) * largerShift),
            texture(texSampler2, vAlphaTexCoord + float(k) * smallerShift), u.interpolateParam);
    }
    fragColor = sum / float(u.sampleCount);
}
