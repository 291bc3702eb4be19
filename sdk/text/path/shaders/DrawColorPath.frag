#version 450

layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 mvp;
    vec4 color;
} u;

void main()
{
    fragColor = u.color;
}
