#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float opacity;
    float inverseMask;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 color = texture(texSampler, vTexCoord);
    color = mix(color, 1.0 - color, u.inverseMask);
    fragColor = clamp(color * u.opacity, 0.0, 1.0);
}
