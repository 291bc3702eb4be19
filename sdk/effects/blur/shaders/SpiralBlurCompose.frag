#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 center;
    float width;
    float height;
    float radius;
    int fullScreen;
} u;
layout(binding = 1) uniform sampler2D texSampler1;
layout(binding = 2) uniform sampler2D texSampler2;

// The turned input outside the disc, the enlarged blur inside it.
void main()
{
    vec2 size = vec2(u.width, u.height);
    bool outside = u.fullScreen == 0 && length(vTexCoord * size - u.center * size) > u.radius;
    fragColor = outside ? texture(texSampler1, vTexCoord) : texture(texSampler2, vTexCoord);
}
