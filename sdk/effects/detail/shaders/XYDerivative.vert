#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vNeighbours[8];

layout(std140, binding = 0) uniform ubuf
{
    vec2 sampleStep;
    int texOriginIsTopLeft;
} u;

// The eight neighbours, row by row from (-1, 1), the pixel itself left out.
void main()
{
    vNeighbours[0] = texCoord + u.sampleStep * vec2(-1.0, 1.0);
    vNeighbours[1] = texCoord + u.sampleStep * vec2(0.0, 1.0);
    vNeighbours[2] = texCoord + u.sampleStep * vec2(1.0, 1.0);
    vNeighbours[3] = texCoord + u.sampleStep * vec2(-1.0, 0.0);
    vNeighbours[4] = texCoord + u.sampleStep * vec2(1.0, 0.0);
    vNeighbours[5] = texCoord + u.sampleStep * vec2(-1.0, -1.0);
    vNeighbours[6] = texCoord + u.sampleStep * vec2(0.0, -1.0);
    vNeighbours[7] = texCoord + u.sampleStep * vec2(1.0, -1.0);
    gl_Position = vec4(pos, 0.0, 1.0);
}
