#version 450

#include "GuideFilterCell.glsl"

layout(std430, binding = 0) buffer X { float cells[]; } x;
layout(std430, binding = 1) readonly buffer Y { float cells[]; } y;

void main()
{
    uint index = cellIndex();
    x.cells[index] = 0.7 * x.cells[index] + 0.3 * y.cells[index];
}
