#version 450

#include "HueColorCorrection.glsl"

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 gains;
    vec3 offsets;
    float hueGain;
    float saturationGain;
    float valueGain;
} u;
layout(binding = 1) uniform sampler2D inputSampler;
layout(binding = 2) uniform sampler2D weightSampler;

void main()
{
    vec4 colour = texture(inputSampler, vTexCoord);
    vec3 rgb = hccStraight(colour);
    float weight = texture(weightSampler, vTexCoord).r;
    vec3 corrected = hccCorrect(rgb, u.hueGain, u.saturationGain, u.valueGain, u.gains, u.offsets);
    fragColor = vec4(mix(rgb, corrected, weight) * colour.a, colour.a);
}
