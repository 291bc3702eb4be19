#version 450

#include "MatteUniforms.glsl"
#include "MatteGaussianRecursive.glsl"

void main()
{
    int rows = ubuf.downsampledRows;
    int columns = ubuf.downsampledCols;
    filterLine(int(gl_WorkGroupID.x) * rows * columns + int(gl_WorkGroupID.y), rows, columns);
}
