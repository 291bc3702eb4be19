#version 450

#include "GuideFilterCell.glsl"

layout(std430, binding = 0) readonly buffer Source { float cells[]; } source;
layout(std430, binding = 1) writeonly buffer Destination { float cells[]; } destination;

void main()
{
    uint index = cellIndex();
    destination.cells[index] = source.cells[index];
}
