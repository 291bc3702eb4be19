#version 450

// The input overlaid with the texture image (repeated texScaleInv times, its colour times rgbGain)
// by texIntensity, then the noise layer added. The quad follows the image's rows.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat3 texCoordMatrix;
    float grayscale;
    float texIntensity;
    float texScaleInv;
    float rgbGain;
} u;

layout(binding = 1) uniform sampler2D originSampler;
layout(binding = 2) uniform sampler2D noiseSampler;
layout(binding = 3) uniform sampler2D texSampler;

#include "NoiseBlendCommon.glsl"

void main()
{
    vec4 s = texture(originSampler, (u.texCoordMatrix * vec3(vTexCoord, 1.0)).xy);
    vec3 t = texture(texSampler, vTexCoord * u.texScaleInv).rgb * u.rgbGain;
    vec3 low = 2.0 * s.rgb * t;
    vec3 high = 1.0 - 2.0 * (1.0 - s.rgb) * (1.0 - t);
    s.rgb = mix(s.rgb, mix(high, low, lessThan(s.rgb, vec3(0.5))), u.texIntensity);
    fragColor = AddNoise(s, texture(noiseSampler, vTexCoord), u.grayscale);
}
