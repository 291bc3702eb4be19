#version 450
#include "ChromaticShift.glsl"

layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec3 vIntensity;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    vec2 rShift;
    vec2 gShift;
    vec2 bShift;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 base = texture(texSampler, vTexCoord);
    vec4 all = chromaticShifted(texSampler, vTexCoord, ubuf.rShift, ubuf.gShift, ubuf.bShift, vIntensity);
    // The signed difference from the input, stored about 0.5.
    fragColor = (all - base + 1.0) / 2.0;
}
