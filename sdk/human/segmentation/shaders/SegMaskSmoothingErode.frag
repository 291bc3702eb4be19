#version 450

#include "SegMaskSmoothingStep.glsl"

void main()
{
    float v = 1.0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            v = min(v, at(vec2(float(dx), float(dy))));
    fragColor = vec4(v);
}
