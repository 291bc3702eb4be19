#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float radius;
    float angle;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// Worked on a 512-unit square so the swirl is measured in texture units.
const float kRes = 512.0;

void main()
{
    float reach = kRes * u.radius;
    vec2 p = vTexCoord * kRes;
    vec2 d = p - vec2(kRes * 0.5);
    float r = length(d);
    float beta = atan(d.y, d.x) + 2.0 * radians(u.angle) * (1.0 - (r / reach) * (r / reach));
    vec2 turned = vec2(kRes * 0.5) + vec2(cos(beta), sin(beta)) * r;
    vec2 at = r < reach ? turned : p;
    fragColor = texture(texSampler, at / kRes);
}
