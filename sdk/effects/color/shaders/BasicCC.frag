#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 rgbGain;
    float saturation;
    vec3 rgbOffset;
    float contrast;
    vec2 uvOffset;
} u;
layout(binding = 1) uniform sampler2D texSampler;

#include "Bt709Yuv.glsl"

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    vec3 rgb = c.rgb / max(c.a, 0.001);
    vec3 yuv = rgbToYuv(rgb);
    yuv.yz = yuv.yz * u.saturation + u.uvOffset;
    rgb = yuvToRgb(yuv);
    rgb = rgb * u.rgbGain + u.rgbOffset;
    rgb = 0.5 + (rgb - 0.5) * u.contrast;
    fragColor = vec4(rgb * c.a, c.a);
}
