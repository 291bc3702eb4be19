#version 450

// Every channel's squared difference from the local mean.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D graySampler;
layout(binding = 1) uniform sampler2D matSampler;

void main()
{
    vec4 d = texture(graySampler, vTexCoord) - texture(matSampler, vTexCoord);
    fragColor = d * d;
}
