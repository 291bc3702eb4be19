#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 unitStep;
    vec2 motionScale;
} u;
layout(binding = 1) uniform sampler2D copyTexSampler;
layout(binding = 2) uniform sampler2D motionVectorTexSampler;

vec2 motionAt(vec2 p)
{
    return (texture(motionVectorTexSampler, p).xy * 2.0 - 1.0) * u.motionScale;
}

float cone(vec2 a, vec2 b, float d)
{
    return clamp(1.0 - length(a - b) / max(d, 1e-6), 0.0, 1.0);
}

float cylinder(vec2 a, vec2 b, float d)
{
    float reach = max(d, 1e-6);
    return 1.0 - smoothstep(0.95 * reach, 1.05 * reach, length(a - b));
}

// Sixteen samples along the pixel's motion, each weighed by whether its own motion reaches the
// pixel or the pixel's reaches it.
void main()
{
    vec2 p = vTexCoord;
    vec4 c = texture(copyTexSampler, p);
    vec2 mv = motionAt(p);
    float s = length(u.unitStep);
    float l = length(mv);
    if (l == 0.0) {
        fragColor = c;
        return;
    }
    float w0 = s / l;
    vec4 sum = c * w0;
    float wsum = w0;
    for (int i = 0; i < 15; ++i) {
        float t = -1.0 + 2.0 * float(i + 1) / 16.0;
        vec2 q = p + mv * t + vec2(s * 0.5);
        float lq = length(motionAt(q));
        float w = cone(q, p, lq) + cone(p, q, l) + cylinder(q, p, lq) * cylinder(p, q, l);
        sum += texture(copyTexSampler, q) * w;
        wsum += w;
    }
    fragColor = sum / wsum;
}
