#version 450

// The tangent of one pixel's own structure tensor.
layout(location = 0) out vec4 fragColor;

#include "StructureTensor.glsl"
#include "TangentDirection.glsl"

void main()
{
    fragColor = EncodedTangent(SobelTensor());
}
