#version 450

// The contrast's pivot: the grey of the frame's mean colour, tempered, worked out once a frame into
// a 1 x 1 half-float frame rather than in the colour pass for every pixel.
#include "ImageAdjustCommon.glsl"

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D meanSampler;

void main()
{
    vec4 m = texture(meanSampler, vec2(0.0));
    vec3 mean = clamp(m.rgb * (1.0 / max(m.a, 0.001)), 0.0, 1.0);
    fragColor = vec4(vec3(tempering((mean.r + mean.g + mean.b) * (1.0 / 3.0))), 1.0);
}
