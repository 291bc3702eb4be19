#version 450

#include "GuideFilterCell.glsl"
#include "GuideFilterTexel.glsl"

layout(std430, binding = 1) readonly buffer Source { float cells[]; } source;
layout(rgba8, binding = 2) writeonly uniform image2D image;

void main()
{
    imageStore(image, cellTexel(imageSize(image).y), vec4(source.cells[cellIndex()]));
}
