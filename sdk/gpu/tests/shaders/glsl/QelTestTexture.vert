#version 450

layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 v_texCoord;

layout(std140, binding = 0) uniform TransformBlock
{
    mat4 mvp;
    vec4 offset;
} transform;

void main()
{
    v_texCoord = texCoord;
    gl_Position = transform.mvp * vec4(position, 0.0, 1.0) + transform.offset;
}
