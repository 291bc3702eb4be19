layout(location = 0) in vec2 vTexCoords[5];
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float ngWeight[3];
    float wgWeight[5];
    vec2 sampleStep;
} u;
