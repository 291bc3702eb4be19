#version 450
#include "ChromaticBlend.glsl"
#include "ChromaticShift.glsl"

// Without a blur the fringes go straight onto the input, in one pass and at full precision.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec3 vIntensity;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    vec2 rShift;
    vec2 gShift;
    vec2 bShift;
    vec2 blendingMode;
    float grayscale;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 base = texture(texSampler, vTexCoord);
    vec4 all = chromaticShifted(texSampler, vTexCoord, ubuf.rShift, ubuf.gShift, ubuf.bShift, vIntensity);
    fragColor = chromaticBlend(base, all - base, ubuf.blendingMode, ubuf.grayscale);
}
