#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    vec2 center;
    vec3 kx;
    vec3 ky;
    float isTopleft;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    // y grows upwards in both row orders, as the centre does.
    float y = ubuf.isTopleft == 1.0 ? 1.0 - vTexCoord.y : vTexCoord.y;
    vec2 o = vec2(vTexCoord.x, y) - ubuf.center;
    float d = 2.0 * length(o);
    float d2 = d * d;
    float d4 = d2 * d2;
    float cx = max(0.001, 1.0 + ubuf.kx.x * d + ubuf.kx.y * d2 + ubuf.kx.z * d4);
    float cy = max(0.001, 1.0 + ubuf.ky.x * d + ubuf.ky.y * d2 + ubuf.ky.z * d4);
    vec2 p = ubuf.center + vec2(cx, cy) * o;
    if (ubuf.isTopleft == 1.0)
        p.y = 1.0 - p.y;
    fragColor = texture(texSampler, p);
}
