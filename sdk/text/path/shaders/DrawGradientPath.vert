#version 450

layout(location = 0) in vec2 pos;
layout(location = 0) out vec2 vPos;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 mvp;
    vec2 gradientStartPt;
    vec2 gradientDir;
    float rgbGain;
} u;

void main()
{
    vPos = pos;
    gl_Position = u.mvp * vec4(pos, 0.0, 1.0);
}
