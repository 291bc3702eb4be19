#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in float vLineProgress;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec4 wrapMode;
    vec2 dir;
    float intensity;
} u;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D lutSampler;

// A texel's 16-bit magnitude and sign.
float curveAt(float x)
{
    vec4 t = texture(lutSampler, vec2(x, 0.5));
    return (t.r * 65280.0 / 65535.0 + t.g * 255.0 / 65535.0) * sign(t.b - 0.5);
}

// The curve is read nearest and interpolated here, between the two texels either side.
void main()
{
    float s = vLineProgress * 256.0 - 0.5;
    float f = fract(s);
    s = (floor(s) + 0.5) / 256.0;
    float d = mix(curveAt(s), curveAt(s + 0.00390625), f);
    fragColor = texture(texSampler, vTexCoord + (-d * u.intensity) * u.dir);
}
