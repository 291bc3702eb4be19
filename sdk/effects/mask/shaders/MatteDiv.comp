#version 450

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(std430, binding = 0) buffer WeightedValues { float cells[]; } weightedValues;
layout(std430, binding = 1) readonly buffer Weights { float cells[]; } weights;

void main()
{
    uint index = gl_GlobalInvocationID.x * (gl_NumWorkGroups.y * 8u) + gl_GlobalInvocationID.y;
    weightedValues.cells[index] = weightedValues.cells[index] / (weights.cells[index] + 0.000001);
}
