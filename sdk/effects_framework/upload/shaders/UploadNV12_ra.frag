#version 450

layout(location = 0) in vec2 vTexCoordY;
layout(location = 1) in vec2 vTexCoordUV;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 yuvOffset;
    mat3 matYuvToRgb;
    float rgbGain;
} u;
layout(binding = 1) uniform sampler2D texSamplerY;
layout(binding = 2) uniform sampler2D texSamplerUV;

void main()
{
    vec4 uv = texture(texSamplerUV, vTexCoordUV);
    vec3 yuv = vec3(texture(texSamplerY, vTexCoordY).r, uv.r, uv.a);
    fragColor = vec4(u.matYuvToRgb * (yuv - u.yuvOffset) * u.rgbGain, 1.0);
}
