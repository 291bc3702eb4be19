#version 450

layout(location = 0) in vec4 vColor;
layout(location = 1) in vec4 vLineParam;
layout(location = 2) in float vLength;
layout(location = 3) in vec2 vLocal;
layout(location = 0) out vec4 fragColor;

// The signed distance to an isosceles triangle of the size (base, height), its tip at the origin
// before the turn by rotation degrees, its edges rounded by rounding.
float arrowDistance(vec2 p, vec2 size, float rotation, float rounding)
{
    float angle = rotation / 180.0 * 3.1415925;
    float c = cos(angle);
    float s = sin(angle);
    p = vec2(c * p.x + s * p.y, c * p.y - s * p.x);
    p.x = abs(p.x);
    p.y += size.y + rounding;
    vec2 q = max(vec2(size.x * 0.5, size.y), vec2(1e-4));
    vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
    vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
    float k = -sign(q.y);
    vec2 m = min(vec2(dot(a, a), k * (p.x * q.y - p.y * q.x)), vec2(dot(b, b), k * (p.y - q.y)));
    return -sqrt(m.x) * sign(m.y) - rounding;
}

void main()
{
    float thickness = vLineParam.x;
    float antialias = vLineParam.y;
    bool arrow = vLineParam.w == 0.0;
    float halfWidth = thickness * 0.5 - antialias;
    float corner = thickness * 0.5;
    vec2 arrowSize = vec2(3.0 * thickness, 3.5 * thickness) - 2.0 * (antialias + corner);

    float d;
    if (vLocal.x < 0.0) {
        d = arrow ? arrowDistance(vLocal - vec2(-antialias, 0.0), arrowSize, -90.0, corner) : length(vLocal);
    } else if (vLocal.x > vLength) {
        d = arrow ? arrowDistance(vLocal - vec2(vLength + antialias, 0.0), arrowSize, 90.0, corner)
                  : length(vLocal - vec2(vLength, 0.0));
    } else if (vLineParam.z == 1.0) {
        // Dashes one thickness long, one thickness apart.
        float step = max(thickness, 1e-4);
        float i = floor(vLocal.x / step);
        float j = mod(i, 2.0) == 0.0 ? i + 1.0 : i;
        vec2 excess = abs(vLocal - vec2((j + 0.5) * step, 0.0)) - vec2(halfWidth);
        d = length(max(excess, vec2(0.0)));
    } else {
        d = abs(vLocal.y) - halfWidth;
    }

    vec4 premultiplied = vec4(vColor.rgb * vColor.a, vColor.a);
    if (d < 0.0) {
        fragColor = premultiplied;
    } else {
        float x = d / max(antialias, 1e-4);
        fragColor = premultiplied * exp(-x * x);
    }
}
