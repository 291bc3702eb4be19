#version 450

#include "MatteUniforms.glsl"
#include "MatteGaussianRecursive.glsl"

void main()
{
    int rows = ubuf.downsampledRows;
    int columns = ubuf.downsampledCols;
    filterLine((int(gl_WorkGroupID.x) * rows + int(gl_WorkGroupID.y)) * columns, columns, 1);
}
