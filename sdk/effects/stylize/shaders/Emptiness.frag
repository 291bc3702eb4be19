#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float weights[5];
    vec2 sampleStep;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// Nine taps from four steps before the pixel to four after, weighed w4 .. w0 .. w4.
void main()
{
    vec4 sum = texture(texSampler, vTexCoord) * u.weights[0];
    for (int k = 1; k < 5; ++k) {
        sum += texture(texSampler, vTexCoord - float(k) * u.sampleStep) * u.weights[k];
        sum += texture(texSampler, vTexCoord + float(k) * u.sampleStep) * u.weights[k];
    }
    fragColor = sum;
}
