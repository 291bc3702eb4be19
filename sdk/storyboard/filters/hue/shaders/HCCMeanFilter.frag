#version 450

// The mean of nine texels along one axis, a quarter of the step apart: one pass of a box filter
// over the step's span.

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 sampleStep;
} u;
layout(binding = 1) uniform sampler2D sourceSampler;

void main()
{
    vec4 sum = vec4(0.0);
    for (int i = -4; i <= 4; ++i)
        sum += texture(sourceSampler, vTexCoord + u.sampleStep * (float(i) * 0.25));
    fragColor = sum / 9.0;
}
