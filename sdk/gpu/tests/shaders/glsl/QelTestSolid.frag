#version 450

layout(location = 0) in vec4 v_color;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ScaleBlock
{
    vec4 scale;
} block;

void main()
{
    fragColor = v_color * block.scale;
}
