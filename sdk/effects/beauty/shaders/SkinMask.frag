#version 450

// The skin key of the input in all four channels.
#include "SkinKey.glsl"

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D texSampler;

void main()
{
    fragColor = vec4(skinKey(texture(texSampler, vTexCoord).rgb));
}
