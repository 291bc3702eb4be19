#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec4 coeffY;
    vec4 coeffU;
    vec4 coeffV;
    float sPerHalfTexel;
    float scaleFactor;
    float scaleOffset;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// Two pixels per texel: (Y0, U, Y1, V), chroma from the left pixel. Each value v goes out as
// (v * 1023 + scaleOffset) * scaleFactor: v itself for 8-bit targets, the 10-bit code in the
// 16-bit targets.
void main()
{
    vec4 left = vec4(texture(texSampler, vTexCoord - vec2(u.sPerHalfTexel, 0.0)).rgb, 1.0);
    vec4 right = vec4(texture(texSampler, vTexCoord + vec2(u.sPerHalfTexel, 0.0)).rgb, 1.0);
    vec4 yuyv = vec4(dot(left, u.coeffY), dot(left, u.coeffU), dot(right, u.coeffY), dot(left, u.coeffV));
    fragColor = (clamp(yuyv, 0.0, 1.0) * 1023.0 + u.scaleOffset) * u.scaleFactor;
}
