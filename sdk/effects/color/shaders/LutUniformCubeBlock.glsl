// The uniform block of a cube table whose levels are evenly spaced from 0 to 1.
layout(std140, binding = 0) uniform ubuf
{
    float texelSize1D;
    float rgbToTexCoordRatio;
    float intensity;
} u;
