#version 450

layout(location = 0) in vec2 position;

layout(std140, binding = 0) uniform TransformBlock
{
    mat4 mvp;
    vec2 shift;
} transform;

void main()
{
    gl_Position = transform.mvp * vec4(position, 0.0, 1.0) + vec4(transform.shift, 0.0, 0.0);
}
