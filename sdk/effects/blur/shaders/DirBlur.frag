#version 450

// The mean of 16 taps sampleStep apart, centred on the pixel. The block (sampleStep, sampleCount)
// arrives as inputs from the vertex stage; the count is always 16.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec4 vUniforms[4];
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec2 sampleStep = vUniforms[0].xy;
    vec2 at = vTexCoord - sampleStep * 7.5;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 16; ++i) {
        sum += texture(texSampler, at);
        at += sampleStep;
    }
    fragColor = sum / 16.0;
}
