#version 450

// The Roberts cross of the red channel.
#include "EdgeCommon.glsl"

void main()
{
    vec4 centre = textureLod(texSampler, vTexCoord, 0.0);
    float g = abs(centre.r - RedAt(vec2(1, 1))) + abs(RedAt(vec2(0, 1)) - RedAt(vec2(1, 0)));
    fragColor = EdgeColour(g, centre.a);
}
