#version 450

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

#include "MatteUniforms.glsl"

layout(std430, binding = 1) readonly buffer RangeTable { float weights[]; } table;
layout(std430, binding = 2) readonly buffer Values { float cells[]; } values;
layout(std430, binding = 3) readonly buffer Guides { float cells[]; } guides;
layout(std430, binding = 4) writeonly buffer Weights { float cells[]; } weights;
layout(std430, binding = 5) writeonly buffer WeightedValues { float cells[]; } weightedValues;

void main()
{
    uint index = gl_GlobalInvocationID.x * (gl_NumWorkGroups.y * 8u) + gl_GlobalInvocationID.y;
    int rows = ubuf.downsampledRows;
    int r = int(gl_GlobalInvocationID.x) % rows;
    int c = int(gl_GlobalInvocationID.y);
    int b = int(gl_GlobalInvocationID.x) / rows;
    int cell = r * ubuf.downsampledCols + c;
    float level = float(b) / float(ubuf.grayscaleBins - 1);
    // A half-float guide may leave [0, 1]; held there, the index stays inside the table.
    float guide = clamp(guides.cells[cell], 0.0, 1.0);
    int d = int(255.0 * abs(guide - level) + 0.5);
    float w = table.weights[d];
    weights.cells[index] = w;
    weightedValues.cells[index] = values.cells[cell] * w;
}
