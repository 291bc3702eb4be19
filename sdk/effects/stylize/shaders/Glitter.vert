#version 450

// The texel and its four neighbours: left, right, one way and the other along v.
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) out vec2 vNeighbours[4];

#include "GlitterBlock.glsl"

void main()
{
    vTexCoord = texCoord;
    vNeighbours[0] = texCoord + u.sampleStep * vec2(-1.0, 0.0);
    vNeighbours[1] = texCoord + u.sampleStep * vec2(1.0, 0.0);
    vNeighbours[2] = texCoord + u.sampleStep * vec2(0.0, -1.0);
    vNeighbours[3] = texCoord + u.sampleStep * vec2(0.0, 1.0);
    gl_Position = vec4(pos, 0.0, 1.0);
}
