#version 450

// The tensor averaged along one axis.
layout(location = 0) out vec4 fragColor;

#include "TangentFieldMean.glsl"

void main()
{
    fragColor = FiveTapMean();
}
