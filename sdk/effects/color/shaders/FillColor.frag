#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 filledYUV;
    float alpha;
    float ignoreTexture;
    float inverseAlpha;
} u;
layout(binding = 1) uniform sampler2D texSampler;

#include "Bt709Yuv.glsl"

// Recoloured on the straight colour; the result is premultiplied once by the alpha it ends with.
void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    vec3 straight = c.rgb / max(c.a, 0.001);
    vec3 rgb = yuvToRgb(vec3(rgbToYuv(straight).x * u.filledYUV.x, u.filledYUV.yz));
    float a = (u.inverseAlpha == 1.0 ? 1.0 - c.a : c.a) * u.alpha;
    fragColor = u.ignoreTexture == 1.0 ? vec4(u.filledYUV * a, a) : vec4(rgb * a, a);
}
