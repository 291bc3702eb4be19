#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    float pointx;
    float pointy;
    float radius;
    float hwRatio;
    float type;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

// A divisor kept at least this far from zero, with its sign.
float awayFromZero(float divisor)
{
    return abs(divisor) < 1e-6 ? (divisor < 0.0 ? -1e-6 : 1e-6) : divisor;
}

void main()
{
    vec2 t = vec2((vTexCoord.x - ubuf.pointx) / ubuf.hwRatio, vTexCoord.y - ubuf.pointy);
    float len = length(t);
    // The point itself has no direction; it samples itself.
    vec2 dir = len > 0.0 ? t / len : vec2(0.0);
    float r = ubuf.radius;
    float k = 2.0 * (1.0 - r);
    vec2 outward = dir * (len - r) * k / awayFromZero(k - r);
    vec2 inward = dir * (len + 2.0 * r) / awayFromZero(k + 2.0 * r) * k;
    vec2 q = mix(outward, inward, ubuf.type);
    fragColor = texture(texSampler, vec2(q.x * ubuf.hwRatio + ubuf.pointx, q.y + ubuf.pointy));
}
