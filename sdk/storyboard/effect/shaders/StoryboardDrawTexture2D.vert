#version 450

layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 projection;
    float opacity;
} ubuf;

void main()
{
    vTexCoord = texCoord;
    gl_Position = ubuf.projection * vec4(position, 0.0, 1.0);
}
