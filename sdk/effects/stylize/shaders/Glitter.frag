#version 450

// A spot's strength: bright past lumaThresh and brighter than its neighbours' mean past
// minusThresh, each ramping in over 0.2.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec2 vNeighbours[4];
layout(location = 0) out vec4 fragColor;

#include "GlitterBlock.glsl"

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    float c = texture(texSampler, vTexCoord).r;
    float m = 0.0;
    for (int i = 0; i < 4; ++i)
        m += texture(texSampler, vNeighbours[i]).r;
    m *= 0.25;
    float coefficient = smoothstep(u.lumaThresh, min(u.lumaThresh + 0.2, 1.0), c)
        * smoothstep(u.minusThresh, min(u.minusThresh + 0.2, 1.0), c - m);
    fragColor = vec4(c * coefficient);
}
