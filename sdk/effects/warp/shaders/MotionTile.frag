#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBuffer
{
    vec2 center;
    vec2 tileSize;
    vec2 outputSize;
    float phase;
    int horizontalPhaseShift;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec2 odd = step(1.0, mod(vTexCoord, 2.0));
    vec2 shift = ubuf.horizontalPhaseShift != 0 ? vec2(odd.y * ubuf.phase, 0.0) : vec2(0.0, odd.x * ubuf.phase);
    fragColor = texture(texSampler, vTexCoord + shift);
}
