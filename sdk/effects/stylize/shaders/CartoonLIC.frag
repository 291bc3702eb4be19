#version 450

// The flat colours with strokes in edgeColor.
layout(std140, binding = 0) uniform ubuf
{
    float gaussianWeight[9];
    vec2 sampleStep;
    vec3 edgeColor;
} u;

#include "CartoonFlowLine.glsl"

void main()
{
    float cover;
    vec4 sum = FlowLineSum(cover);
    fragColor = vec4(mix(u.edgeColor, sum.rgb, cover), 1.0);
}
