#version 450
#define HDR_PLUS

layout(location = 0) in vec2 vTexCoordY;
layout(location = 1) in vec2 vTexCoordU;
layout(location = 2) in vec2 vTexCoordV;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 yuvOffset;
    mat3 matYuvToRgb;
} u;
#include "UploadHdr.glsl"
layout(binding = 3) uniform sampler2D texSamplerY;
layout(binding = 4) uniform sampler2D texSamplerU;
layout(binding = 5) uniform sampler2D texSamplerV;

void main()
{
    vec3 samples = vec3(texture(texSamplerY, vTexCoordY).r, texture(texSamplerU, vTexCoordU).r,
        texture(texSamplerV, vTexCoordV).r);
    vec3 yuv = samples;
    fragColor = vec4(hdrPlusToDisplay(u.matYuvToRgb * (yuv - u.yuvOffset)), 1.0);
}
