#version 450

// The structure tensor, unbounded, for the half-float tensor texture.
layout(location = 0) out vec4 fragColor;

#include "StructureTensor.glsl"

void main()
{
    fragColor = vec4(SobelTensor(), 1.0);
}
