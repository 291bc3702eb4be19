// The uniform block of a cube table with levels of any spacing, and its shaper.
layout(std140, binding = 0) uniform ubuf
{
    float texelSize1D;
    float intensity;
} u;
layout(binding = 3) uniform sampler2D lut1DSampler;
