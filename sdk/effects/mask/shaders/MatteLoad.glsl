// Included after MatteUniforms.glsl.
// Stores the red channel of the downsampled picture row-major from its top row; the dispatch has
// one invocation per grid cell, rows along x.
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(std430, binding = 2) writeonly buffer Destination
{
    float values[];
} destination;

void loadCell(vec4 texel)
{
    uint index = gl_GlobalInvocationID.x * (gl_NumWorkGroups.y * 8u) + gl_GlobalInvocationID.y;
    destination.values[index] = texel.r;
}

ivec2 cellTexel(int height)
{
    int x = int(gl_GlobalInvocationID.y);
    int y = int(gl_GlobalInvocationID.x);
    if (ubuf.topleft == 0)
        y = height - 1 - y;
    return ivec2(x, y);
}
