// The half-float output: the table covers colours 0 to 2, and beyond that it is extended linearly
// from the cell corners; kRaiseNegatives is set by the including stage.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;
layout(binding = 1) uniform sampler2D texSampler;

// The point whose component on axis s is vs, on axis a va and on axis b vb.
vec3 place(int s, int a, int b, float vs, float va, float vb)
{
    vec3 p;
    p[s] = vs;
    p[a] = va;
    p[b] = vb;
    return p;
}

// Extension over the square of two axes beyond its far corner, along the ray from A00 through
// (x, y); Auv is the value at (u, v).
vec3 extendSquare(vec2 at, vec3 a00, vec3 a01, vec3 a10, vec3 a11)
{
    float t = at.y / at.x;
    return t >= 1.0 ? mix(a00, mix(a10, a11, t), at.x) : mix(a00, mix(a01, a11, 1.0 / t), at.y);
}

vec3 trilinear(vec3 o, vec3 w)
{
    vec3 c00 = mix(lutTable(o), lutTable(o + vec3(1.0, 0.0, 0.0)), w.x);
    vec3 c10 = mix(lutTable(o + vec3(0.0, 1.0, 0.0)), lutTable(o + vec3(1.0, 1.0, 0.0)), w.x);
    vec3 c01 = mix(lutTable(o + vec3(0.0, 0.0, 1.0)), lutTable(o + vec3(1.0, 0.0, 1.0)), w.x);
    vec3 c11 = mix(lutTable(o + vec3(0.0, 1.0, 1.0)), lutTable(o + vec3(1.0, 1.0, 1.0)), w.x);
    return mix(mix(c00, c10, w.y), mix(c01, c11, w.y), w.z);
}

vec3 extended(vec3 d)
{
    bvec3 above = greaterThan(d, vec3(1.0));
    int count = int(above.x) + int(above.y) + int(above.z);
    if (count == 0)
        return lutTable(d);
    if (count == 1) {
        vec3 o = min(floor(d), vec3(0.0));
        return trilinear(o, d - o);
    }
    // The smallest component, red before green before blue on ties, and the two others in order.
    int s = d.r <= d.g && d.r <= d.b ? 0 : (d.g <= d.b ? 1 : 2);
    int a = s == 0 ? 1 : 0;
    int b = s == 2 ? 1 : 2;
    if (count == 2) {
        float os = min(floor(d[s]), 0.0);
        float f = fract(d[s]);
        vec3 a00 = mix(lutTable(place(s, a, b, os, 0.0, 0.0)), lutTable(place(s, a, b, os + 1.0, 0.0, 0.0)), f);
        vec3 a01 = mix(lutTable(place(s, a, b, os, 0.0, 1.0)), lutTable(place(s, a, b, os + 1.0, 0.0, 1.0)), f);
        vec3 a10 = mix(lutTable(place(s, a, b, os, 1.0, 0.0)), lutTable(place(s, a, b, os + 1.0, 1.0, 0.0)), f);
        vec3 a11 = mix(lutTable(place(s, a, b, os, 1.0, 1.0)), lutTable(place(s, a, b, os + 1.0, 1.0, 1.0)), f);
        return extendSquare(vec2(d[a], d[b]), a00, a01, a10, a11);
    }
    vec3 face = extendSquare(vec2(d[a], d[b]) / d[s], lutTable(place(s, a, b, 1.0, 0.0, 0.0)),
        lutTable(place(s, a, b, 1.0, 0.0, 1.0)), lutTable(place(s, a, b, 1.0, 1.0, 0.0)),
        lutTable(place(s, a, b, 1.0, 1.0, 1.0)));
    return mix(lutTable(vec3(0.0)), face, d[s]);
}

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    vec3 rgb = kRaiseNegatives ? max(c.rgb, vec3(0.0)) : c.rgb;
    vec3 d = rgb / 2.0;
    fragColor = vec4(mix(2.0 * d, 2.0 * extended(d), u.intensity * c.a), c.a);
}
