#version 450

// Five horizontal taps weighed by the kernel: bright areas grow (shrinkInverse 1) or dark ones do.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float kernel[3];
    vec2 sampleStep;
    float kernelSum;
    float shrinkInverse;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 sum = u.kernel[2] * texture(texSampler, vTexCoord);
    for (int i = 0; i < 2; ++i) {
        vec2 offset = float(2 - i) * u.sampleStep;
        sum += u.kernel[i] * (texture(texSampler, vTexCoord - offset) + texture(texSampler, vTexCoord + offset));
    }
    fragColor = u.shrinkInverse > 0.5 ? min(sum, vec4(1.0)) : 1.0 - min(vec4(u.kernelSum) - sum, vec4(1.0));
}
