layout(std140, binding = 0) uniform Origin
{
    int topleft;
} origin;

// The texel of the invocation's cell; a texture that stores its rows bottom-up is read upside down.
ivec2 cellTexel(int height)
{
    int x = int(gl_GlobalInvocationID.y);
    int y = int(gl_GlobalInvocationID.x);
    if (origin.topleft == 0)
        y = height - 1 - y;
    return ivec2(x, y);
}
