#version 450

#include "MasterKeyerChroma.glsl"

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat2 uvRotMatrix;
    float keyChromaLength;
    float keyLuma;
    float softBorderWidth;
    float isPremultiply;
    float aperture;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    SChromaKey k = chromaKey(
        c, u.uvRotMatrix, u.keyChromaLength, u.keyLuma, u.softBorderWidth, u.isPremultiply, u.aperture);
    fragColor = vec4(k.rgb * c.a, k.key * c.a);
}
