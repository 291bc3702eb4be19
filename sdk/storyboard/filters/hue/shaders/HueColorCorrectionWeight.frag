#version 450

#include "HueColorCorrection.glsl"

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec4 hueRange;
    vec4 saturationRange;
} u;
layout(binding = 1) uniform sampler2D inputSampler;

void main()
{
    float weight = hccWeight(hccStraight(texture(inputSampler, vTexCoord)), u.hueRange, u.saturationRange);
    fragColor = vec4(weight);
}
