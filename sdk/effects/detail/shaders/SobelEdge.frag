#version 450

// The Sobel gradient of the red channel, scaled to about 1 at a full step.
#include "EdgeCommon.glsl"

void main()
{
    float h = 2.0 * RedAt(vec2(1, 0)) + RedAt(vec2(1, 1)) + RedAt(vec2(1, -1)) - 2.0 * RedAt(vec2(-1, 0))
        - RedAt(vec2(-1, 1)) - RedAt(vec2(-1, -1));
    float v = 2.0 * RedAt(vec2(0, 1)) + RedAt(vec2(-1, 1)) + RedAt(vec2(1, 1)) - 2.0 * RedAt(vec2(0, -1))
        - RedAt(vec2(-1, -1)) - RedAt(vec2(1, -1));
    vec4 centre = textureLod(texSampler, vTexCoord, 0.0);
    fragColor = EdgeColour(length(vec2(h, v)) * 0.1768, centre.a);
}
