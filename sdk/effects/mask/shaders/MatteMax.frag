#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D texSampler;
layout(binding = 1) uniform sampler2D filteredTexSampler;

void main()
{
    float m = max(texture(texSampler, vTexCoord).r, texture(filteredTexSampler, vTexCoord).r);
    fragColor = vec4(m, m, m, 1.0);
}
