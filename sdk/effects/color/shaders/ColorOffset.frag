#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 offsetYUV;
} u;
layout(binding = 1) uniform sampler2D texSampler;

#include "Bt709Yuv.glsl"

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    vec3 rgb = min(c.rgb / max(c.a, 0.001), vec3(1.0));
    vec3 yuv = rgbToYuv(rgb);
    rgb = yuvToRgb(vec3(yuv.x * u.offsetYUV.x, yuv.yz + u.offsetYUV.yz));
    fragColor = vec4(rgb * c.a, c.a);
}
