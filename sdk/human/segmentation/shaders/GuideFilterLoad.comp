#version 450

#include "GuideFilterCell.glsl"
#include "GuideFilterTexel.glsl"

layout(rgba8, binding = 1) readonly uniform image2D image;
layout(std430, binding = 2) writeonly buffer Destination { float cells[]; } destination;

void main()
{
    destination.cells[cellIndex()] = imageLoad(image, cellTexel(imageSize(image).y)).b;
}
