#version 450

// Fifteen weighted taps sampleStep apart, centred on the pixel, each the mix of the larger level
// (texSampler1) and the smaller (texSampler2) at their own coordinates.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec2 vAlphaTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float weights[15];
    vec2 sampleStep;
    int sampleCount;
    float interpolateParam;
} u;

layout(binding = 1) uniform sampler2D texSampler1;
layout(binding = 2) uniform sampler2D texSampler2;

void main()
{
    vec2 back = u.sampleStep * (float(u.sampleCount - 1) * 0.5);
    vec2 larger = vTexCoord - back;
    vec2 smaller = vAlphaTexCoord - back;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 15; ++i) {
        sum += mix(texture(texSampler1, larger), texture(texSampler2, smaller), u.interpolateParam) * u.weights[i];
        larger += u.sampleStep;
        smaller += u.sampleStep;
    }
    fragColor = sum;
}
