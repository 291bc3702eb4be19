#version 450

layout(location = 0) in float vOpacity;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 mvp;
    vec2 pixelSize;
    float edgeSize;
    vec4 color;
} ubuf;

void main()
{
    fragColor = ubuf.color * vOpacity;
}
