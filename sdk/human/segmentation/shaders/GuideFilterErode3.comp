#version 450

#include "GuideFilterCell.glsl"
#include "GuideFilterSize.glsl"

layout(std430, binding = 1) readonly buffer Source { float cells[]; } source;
layout(std430, binding = 2) writeonly buffer Destination { float cells[]; } destination;

void main()
{
    int row = int(gl_GlobalInvocationID.x);
    int col = int(gl_GlobalInvocationID.y);
    float lowest = source.cells[row * size.cols + col];
    for (int r = max(row - 1, 0); r <= min(row + 1, size.rows - 1); ++r)
        for (int c = max(col - 1, 0); c <= min(col + 1, size.cols - 1); ++c)
            lowest = min(lowest, source.cells[r * size.cols + c]);
    destination.cells[row * size.cols + col] = lowest;
}
