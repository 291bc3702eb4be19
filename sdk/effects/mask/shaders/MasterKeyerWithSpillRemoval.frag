#version 450

#include "MasterKeyerChroma.glsl"

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat2 uvRotMatrix;
    mat2 uvInvRotMatrix;
    float keyChromaLength;
    float keyLuma;
    float softBorderWidth;
    float isPremultiply;
    float aperture;
    float spillRemovalFactor;
    float spillRemovalThreshold;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    SChromaKey k = chromaKey(
        c, u.uvRotMatrix, u.keyChromaLength, u.keyLuma, u.softBorderWidth, u.isPremultiply, u.aperture);
    vec2 chroma = k.chroma;
    if (chroma.x >= u.spillRemovalThreshold)
        chroma.x = (chroma.x - u.keyChromaLength) * u.spillRemovalFactor;
    vec2 uv = u.uvInvRotMatrix * chroma;
    vec3 rgb = vec3(k.luma + 1.8059701 * uv.y, k.luma - 0.21482 * uv.x - 0.5368414 * uv.y, k.luma + 2.12798 * uv.x);
    fragColor = vec4(rgb * c.a, k.key * c.a);
}
