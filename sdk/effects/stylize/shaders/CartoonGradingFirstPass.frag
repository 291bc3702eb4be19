#version 450

// The grading's edge-keeping blur across.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float gaussianWeight[7];
    float sampleStep;
    float normFactor;
} u;

layout(binding = 1) uniform sampler2D texSampler;

#include "CartoonEdgeKeeping.glsl"
#include "CartoonGradingBlur.glsl"

void main()
{
    fragColor = GradingBlur(vec2(1.0, 0.0));
}
