#version 450

#include "MatteUniforms.glsl"
#include "MatteLoad.glsl"

layout(rgba16f, binding = 1) readonly uniform image2D image;

void main()
{
    loadCell(imageLoad(image, cellTexel(imageSize(image).y)));
}
