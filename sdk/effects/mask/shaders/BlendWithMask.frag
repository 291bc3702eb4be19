#version 450

layout(location = 0) in vec2 vBgTexCoord;
layout(location = 1) in vec2 vFgTexCoord;
layout(location = 2) in vec2 vMaskTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float inverseMask;
} u;
layout(binding = 1) uniform sampler2D bgSampler;
layout(binding = 2) uniform sampler2D fgSampler;
layout(binding = 3) uniform sampler2D maskSampler;

void main()
{
    float m = texture(maskSampler, vMaskTexCoord).r;
    m = mix(m, 1.0 - m, u.inverseMask);
    fragColor = mix(texture(bgSampler, vBgTexCoord), texture(fgSampler, vFgTexCoord), m);
}
