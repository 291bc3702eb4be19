#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord;

layout(std140, binding = 0) uniform UniformBuffer
{
    vec2 center;
    vec2 tileSize;
    vec2 outputSize;
    float phase;
    int horizontalPhaseShift;
} ubuf;

void main()
{
    // In tile units: each unit interval of the coordinate is one tile.
    vTexCoord = ((texCoord - 0.5) * ubuf.outputSize - (ubuf.center - 0.5)) / ubuf.tileSize + 0.5;
    gl_Position = vec4(pos, 0.0, 1.0);
}
