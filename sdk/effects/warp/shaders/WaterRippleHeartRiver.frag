#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    vec2 resolution;
    float time;
    float YReverse;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec2 uv = vTexCoord;
    // The ripples have died out.
    if (ubuf.time > 2.5) {
        fragColor = texture(texSampler, uv);
        return;
    }
    float h = 0.0;
    for (int i = 1; i <= 6; ++i) {
        float fi = float(i);
        vec2 c = vec2(0.167 * fi, 0.3 + 0.025 * fi);
        if (ubuf.YReverse > 0.0)
            c.y = 1.0 - c.y;
        vec2 w = uv - c;
        w.y *= ubuf.resolution.y / ubuf.resolution.x;
        float d = pow(dot(w, w), 0.8);
        float n = mod(-0.9 * (-4.0 * ubuf.time + 0.1 * fi + 0.4), 12.0);
        if (n == 0.0)
            n = 0.0001;
        float x = 50.0 * d;
        float gate = x < 4.712389 * n ? 1.0 : 0.0;
        float e = max(1.0 - n / 5.0, 0.0);
        float f = e * x / (6.2831855 * n);
        float s = f * sin(x - 4.712389 * n - 0.15707964) / (x + 1.1) * gate;
        h += -50.0 * s;
    }
    vec3 normal = normalize(vec3(0.02 * h, 17.0, 0.02 * h));
    vec3 r = refract(vec3(0.0, 1.0, 0.0), normal, 2.5);
    uv += 0.8 * vec2(r.x, r.z);
    vec4 colour = texture(texSampler, uv);
    fragColor = vec4(colour.rgb * (1.0 - 0.0125 * h), colour.a);
}
