#version 450

// Three taps weighed by distance and by colour difference from the centre.
layout(location = 0) in vec2 vTexCoords[3];
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float gaussianWeight[3];
    vec2 sampleStep;
} u;

layout(binding = 1) uniform sampler2D texSampler;

#include "CartoonEdgeKeeping.glsl"

void main()
{
    vec4 centre = texture(texSampler, vTexCoords[1]);
    vec4 sum = centre * u.gaussianWeight[1];
    float weights = u.gaussianWeight[1];
    for (int i = 0; i < 3; i += 2) {
        vec4 side = texture(texSampler, vTexCoords[i]);
        float w = EdgeKeepingWeight(u.gaussianWeight[i], side, centre, 4.5);
        sum += side * w;
        weights += w;
    }
    fragColor = sum / weights;
}
