#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

// Every vec4 holds the shadows, midtones, highlights and master values in that order.
layout(std140, binding = 0) uniform ubuf
{
    vec4 saturation;
    vec4 contrast;
    vec4 uOffset;
    vec4 vOffset;
    vec3 shadowGain;
    vec3 midtoneGain;
    vec3 highlightGain;
    vec3 masterGain;
    vec3 shadowOffset;
    vec3 midtoneOffset;
    vec3 highlightOffset;
    vec3 masterOffset;
} u;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D toneWeightSampler;

#include "Bt709Yuv.glsl"

vec3 applyContrast(vec3 rgb, float k)
{
    return 0.5 + (rgb - 0.5) * k;
}

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    vec3 rgb = c.rgb / max(c.a, 0.001);
    vec3 yuv = rgbToYuv(rgb);
    // The centres of the first and the last of the 128 weight texels.
    vec3 tone = texture(toneWeightSampler, vec2(clamp(yuv.x, 0.0, 1.0) * 0.9921875 + 0.00390625, 0.5)).xyz;
    vec4 w = vec4(tone, 1.0);
    vec4 s = mix(vec4(1.0), u.saturation, w);
    yuv.yz = yuv.yz * (s.x * s.y * s.z * s.w) + vec2(dot(u.uOffset, w), dot(u.vOffset, w));
    rgb = yuvToRgb(yuv);
    vec4 k = mix(vec4(1.0), u.contrast, w);
    rgb = applyContrast(rgb * u.masterGain + u.masterOffset, k.w);
    rgb = applyContrast(rgb * mix(vec3(1.0), u.shadowGain, w.x) + u.shadowOffset * w.x, k.x);
    rgb = applyContrast(rgb * mix(vec3(1.0), u.midtoneGain, w.y) + u.midtoneOffset * w.y, k.y);
    rgb = applyContrast(rgb * mix(vec3(1.0), u.highlightGain, w.z) + u.highlightOffset * w.z, k.z);
    fragColor = vec4(rgb * c.a, c.a);
}
