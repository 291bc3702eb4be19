#version 450

#include "GuideFilterSize.glsl"
#include "GuideFilterScan.glsl"

void main()
{
    scanLine(int(gl_WorkGroupID.x), size.cols, size.rows);
}
