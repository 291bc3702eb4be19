#version 450

// The frame with the tinted glow added to its colour; its alpha stays. Not clamped: 8-bit outputs
// saturate on store.
layout(location = 0) in vec2 vBgTexCoord;
layout(location = 1) in vec2 vFgTexCoord;
layout(location = 2) in vec2 vMaskTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 color;
    float intensity;
} u;
layout(binding = 1) uniform sampler2D bgSampler;
layout(binding = 3) uniform sampler2D maskSampler;

void main()
{
    vec4 frame = texture(bgSampler, vBgTexCoord);
    vec3 glow = texture(maskSampler, vMaskTexCoord).rgb;
    fragColor = vec4(frame.rgb + glow * u.color * u.intensity, frame.a);
}
