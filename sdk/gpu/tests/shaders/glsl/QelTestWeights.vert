#version 450

layout(location = 0) in vec4 position;
layout(location = 0) out float v_weight;

layout(std140, binding = 0) uniform WeightBlock
{
    vec4 weights[4];
    int count;
} block;

void main()
{
    v_weight = block.weights[block.count].x;
    gl_Position = position;
}
