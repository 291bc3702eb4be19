#version 450

// Both Gaussians down, then the thresholded difference: edge 0 on the dark side of an outline and
// 1 elsewhere, in alpha over white.
#include "CartoonXDOGBlock.glsl"

layout(binding = 1) uniform sampler2D gaussianSampler;
layout(binding = 2) uniform sampler2D gradedSampler;

void main()
{
    float wide = 0.0;
    float narrow = 0.0;
    for (int i = 0; i < 5; ++i) {
        vec4 t = texture(gaussianSampler, vTexCoords[i]);
        wide += u.wgWeight[i] * t.g;
        if (i >= 1 && i <= 3)
            narrow += u.ngWeight[i - 1] * t.r;
    }
    float tau = 0.983 - 0.015 * (1.0 - smoothstep(0.5, 1.0, narrow));
    float edge = smoothstep(0.0025, 0.0175, narrow - tau * wide);
    fragColor = vec4(1.0, 1.0, 1.0, edge);
}
