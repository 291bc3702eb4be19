// One invocation per grid cell in groups of 8 x 8: x runs along the rows, y along the columns;
// buffers are row-major.
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

uint cellIndex()
{
    return gl_GlobalInvocationID.x * (gl_NumWorkGroups.y * 8u) + gl_GlobalInvocationID.y;
}
