#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float stretch;
    float direction;
    vec2 centerPoint;
    float WHRatio;
    float isSection12;
    float isHorizontal;
    float isVertical;
    float uploadedRows;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// The picture's own coordinates (v up) to the texture's.
vec4 sampleAt(vec2 p)
{
    return texture(texSampler, u.uploadedRows > 0.5 ? vec2(p.x, 1.0 - p.y) : p);
}

void main()
{
    vec2 p = u.uploadedRows > 0.5 ? vec2(vTexCoord.x, 1.0 - vTexCoord.y) : vTexCoord;
    float cx = u.centerPoint.x;
    float cy = u.centerPoint.y;
    float t = tan(u.direction);
    float a = -t;
    float c = cx * t - cy;
    float side = sign(a * p.x + p.y + c);
    // The foot of the perpendicular from p on the dividing line.
    float fx = (p.x - a * p.y - a * c) / (a * a + 1.0);
    float fy = (-a * p.x + a * a * p.y - c) / (a * a + 1.0);
    if (u.isVertical == 1.0) {
        fx = cx;
        side = sign(p.x - cx);
    }
    float xs = u.isVertical == 1.0 ? 1.0 : sign(cos(-u.direction));
    float ys = u.isHorizontal == 1.0 ? 1.0 : sign(sin(-u.direction));
    float sx = xs * u.stretch / u.WHRatio;
    float sy = ys * u.stretch;
    // The inverse of offset' = offset + s offset^2.
    float x = (sqrt(1.0 + 4.0 * sx * (p.x - fx)) - 1.0) / 2.0 / sx + fx;
    float y = (sqrt(1.0 + 4.0 * sy * (p.y - fy)) - 1.0) / 2.0 / sy + fy;
    if (u.isHorizontal == 1.0)
        x = p.x;
    if (u.isVertical == 1.0)
        y = p.y;
    vec4 original = sampleAt(p);
    if (side * u.isSection12 <= 0.0) {
        fragColor = original;
        return;
    }
    // A source that no real offset reaches (a negative root) is outside as well.
    bool outside = !(x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0);
    fragColor = outside ? vec4(0.0) : sampleAt(vec2(x, y)) * original.a;
}
