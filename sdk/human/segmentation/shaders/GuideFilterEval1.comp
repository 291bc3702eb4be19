#version 450

#include "GuideFilterCell.glsl"

layout(std430, binding = 0) buffer X { float cells[]; } x;
layout(std430, binding = 1) readonly buffer U { float cells[]; } u;
layout(std430, binding = 2) readonly buffer V { float cells[]; } v;
layout(std430, binding = 3) readonly buffer W { float cells[]; } w;

void main()
{
    uint i = cellIndex();
    x.cells[i] = x.cells[i] * u.cells[i] - v.cells[i] * w.cells[i];
}
