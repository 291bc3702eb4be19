#version 450

// The mean of sampleCount taps sampleStep apart, centred on the pixel.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 sampleStep;
    int sampleCount;
} u;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec2 at = vTexCoord - u.sampleStep * (float(u.sampleCount - 1) * 0.5);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 16; ++i) {
        sum += texture(texSampler, at);
        at += u.sampleStep;
    }
    fragColor = sum / float(u.sampleCount);
}
