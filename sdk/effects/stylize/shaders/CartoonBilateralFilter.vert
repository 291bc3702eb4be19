#version 450

// The pixel and its neighbours one step either way.
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoords[3];

layout(std140, binding = 0) uniform ubuf
{
    float gaussianWeight[3];
    vec2 sampleStep;
} u;

void main()
{
    vTexCoords[0] = texCoord - u.sampleStep;
    vTexCoords[1] = texCoord;
    vTexCoords[2] = texCoord + u.sampleStep;
    gl_Position = vec4(pos, 0.0, 1.0);
}
