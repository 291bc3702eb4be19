// The mean of five taps at -2 .. 2 steps.
layout(location = 0) in vec2 vTexCoord;

layout(std140, binding = 0) uniform ubuf
{
    vec2 sampleStep;
} u;

layout(binding = 1) uniform sampler2D texSampler;

vec4 FiveTapMean()
{
    vec4 sum = vec4(0.0);
    for (int i = -2; i <= 2; ++i)
        sum += texture(texSampler, vTexCoord + float(i) * u.sampleStep);
    return sum / 5.0;
}
