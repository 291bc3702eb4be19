#version 450

layout(local_size_x = 4) in;

// The corners of a strip over the whole target, written for a draw that reads them as vertices.
layout(std430, binding = 0) writeonly buffer Vertices
{
    vec2 positions[];
} vertices;

void main()
{
    const uint corner = gl_LocalInvocationID.x;
    vertices.positions[corner] = vec2(corner < 2u ? -1.0 : 1.0, corner % 2u == 0u ? 1.0 : -1.0);
}
