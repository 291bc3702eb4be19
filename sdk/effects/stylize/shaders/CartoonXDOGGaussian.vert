#version 450

// Five taps -2 .. 2 steps along the pass's axis.
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoords[5];

layout(std140, binding = 0) uniform ubuf
{
    float ngWeight[3];
    float wgWeight[5];
    vec2 sampleStep;
} u;

void main()
{
    for (int i = 0; i < 5; ++i)
        vTexCoords[i] = texCoord + float(i - 2) * u.sampleStep;
    gl_Position = vec4(pos, 0.0, 1.0);
}
