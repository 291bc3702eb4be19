#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 projection;
    float opacity;
} ubuf;
layout(binding = 1) uniform sampler2D source;

void main()
{
    fragColor = texture(source, vTexCoord) * ubuf.opacity;
}
