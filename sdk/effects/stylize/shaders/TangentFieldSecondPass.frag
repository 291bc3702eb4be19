#version 450

// The tensor averaged along the other axis, then its tangent.
layout(location = 0) out vec4 fragColor;

#include "TangentFieldMean.glsl"
#include "TangentDirection.glsl"

void main()
{
    fragColor = EncodedTangent(FiveTapMean().rgb);
}
