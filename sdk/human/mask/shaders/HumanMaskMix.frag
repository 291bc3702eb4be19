#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float inverseMask;
} u;

layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D texSampler2;

// The union of the two layers, optionally inverted.
void main()
{
    vec4 m = max(texture(texSampler, vTexCoord), texture(texSampler2, vTexCoord));
    fragColor = m + u.inverseMask * (1.0 - 2.0 * m);
}
