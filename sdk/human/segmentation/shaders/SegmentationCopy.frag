#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    int mirrorX;
} u;

layout(binding = 1) uniform sampler2D mask;

// The mask's value (its blue channel) in all four channels.
void main()
{
    vec2 at = u.mirrorX != 0 ? vec2(1.0 - vTexCoord.x, vTexCoord.y) : vTexCoord;
    fragColor = vec4(texture(mask, at).b);
}
