#version 450

layout(location = 0) in vec2 vTexCoordY;
layout(location = 1) in vec2 vTexCoordUV;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 yuvOffset;
    mat3 matYuvToRgb;
    float rgbGain;
    float scaleFactor;
    float scaleOffset;
} u;
layout(binding = 1) uniform sampler2D texSamplerY;
layout(binding = 2) uniform sampler2D texSamplerUV;

void main()
{
    vec3 samples = vec3(texture(texSamplerY, vTexCoordY).r, texture(texSamplerUV, vTexCoordUV).rg);
    vec3 yuv = samples * u.scaleFactor - u.scaleOffset;
    fragColor = vec4(u.matYuvToRgb * (yuv - u.yuvOffset) * u.rgbGain, 1.0);
}
