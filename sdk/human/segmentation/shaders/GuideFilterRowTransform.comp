#version 450

#include "GuideFilterSize.glsl"
#include "GuideFilterWindow.glsl"

void main()
{
    windowLine(int(gl_WorkGroupID.x) * size.cols, 1, size.cols, 20);
}
