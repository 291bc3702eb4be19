#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

// The corners' motions in texture units.
layout(std140, binding = 0) uniform ubuf
{
    vec2 unitStep;
    vec2 topLeft;
    vec2 bottomLeft;
    vec2 topRight;
    vec2 bottomRight;
} u;
layout(binding = 1) uniform sampler2D copyTexSampler;

// The motion the corners span, as a quad's triangle strip interpolates it over its two triangles,
// which meet on the diagonal from the bottom left to the top right: at (x, y) it is
// origin + x * across + y * up with the terms of the triangle. Read from the block once.
struct SField {
    vec2 origin;
    vec2 upperAcross;
    vec2 upperUp;
    vec2 lowerAcross;
    vec2 lowerUp;
    vec2 low;
    vec2 high;
};

SField fieldOfCorners()
{
    return SField(u.bottomLeft, u.topRight - u.topLeft, u.topLeft - u.bottomLeft, u.bottomRight - u.bottomLeft,
        u.topRight - u.bottomRight, 0.5 * u.unitStep, 1.0 - 0.5 * u.unitStep);
}

// Held at the frame's outermost pixel centres, as a clamped texture of the field would be.
vec2 motionAt(SField f, vec2 p)
{
    vec2 c = clamp(p, f.low, f.high);
    bool upper = c.y > c.x;
    return f.origin + c.x * (upper ? f.upperAcross : f.lowerAcross) + c.y * (upper ? f.upperUp : f.lowerUp);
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
    SField field = fieldOfCorners();
    vec2 mv = motionAt(field, p);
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
        float lq = length(motionAt(field, q));
        float w = cone(q, p, lq) + cone(p, q, l) + cylinder(q, p, lq) * cylinder(p, q, l);
        sum += texture(copyTexSampler, q) * w;
        wsum += w;
    }
    fragColor = sum / wsum;
}
