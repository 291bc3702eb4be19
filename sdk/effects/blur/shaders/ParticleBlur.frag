#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 uvperpixel;
    float seed;
    float radius;
    float angle;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// In [-1, 1).
float rand(float x)
{
    return 2.0 * fract(sin(mod(x * 78.233, 3.14)) * 43758.546875) - 1.0;
}

// Transparent pixels keep their own colour. The random term takes v from the top of the picture (a
// positive uvperpixel.y marks an input stored bottom-up), so the grain is the same for both orders.
void main()
{
    float a = radians(u.angle);
    vec2 dir = vec2(cos(a), sin(a));
    float fromTop = u.uvperpixel.y > 0.0 ? 1.0 - vTexCoord.y : vTexCoord.y;
    float q = vTexCoord.x * fromTop * u.seed;
    vec4 r = texture(texSampler, vTexCoord + dir * rand(q) * u.radius * u.uvperpixel);
    vec4 o = texture(texSampler, vTexCoord);
    fragColor = mix(o, r, o.a);
}
