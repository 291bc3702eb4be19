#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vSampleTexCoords[9];

layout(std140, binding = 0) uniform ubuf
{
    vec2 sampleStep;
    vec2 patternSize;
} u;

// The pixel and its eight neighbours, row by row from (-1, 1); element 4 is the pixel itself.
void main()
{
    vSampleTexCoords[0] = texCoord + u.sampleStep * vec2(-1.0, 1.0);
    vSampleTexCoords[1] = texCoord + u.sampleStep * vec2(0.0, 1.0);
    vSampleTexCoords[2] = texCoord + u.sampleStep * vec2(1.0, 1.0);
    vSampleTexCoords[3] = texCoord + u.sampleStep * vec2(-1.0, 0.0);
    vSampleTexCoords[4] = texCoord;
    vSampleTexCoords[5] = texCoord + u.sampleStep * vec2(1.0, 0.0);
    vSampleTexCoords[6] = texCoord + u.sampleStep * vec2(-1.0, -1.0);
    vSampleTexCoords[7] = texCoord + u.sampleStep * vec2(0.0, -1.0);
    vSampleTexCoords[8] = texCoord + u.sampleStep * vec2(1.0, -1.0);
    gl_Position = vec4(pos, 0.0, 1.0);
}
