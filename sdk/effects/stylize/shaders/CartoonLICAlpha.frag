#version 450

// Dark strokes on white.
layout(std140, binding = 0) uniform ubuf
{
    float gaussianWeight[9];
    vec2 sampleStep;
} u;

#include "CartoonFlowLine.glsl"

void main()
{
    float cover;
    FlowLineSum(cover);
    fragColor = vec4(vec3(cover), 1.0);
}
