#version 450

layout(location = 0) in vec2 pos;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 mvp;
    vec4 color;
} u;

void main()
{
    gl_Position = u.mvp * vec4(pos, 0.0, 1.0);
}
