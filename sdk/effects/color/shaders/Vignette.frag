#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 color;
    float radius;
    vec2 alpha;
    float featherWidth;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// The vignette laid over the straight colour, premultiplied once by the pixel's own alpha, which
// stays as it was.
void main()
{
    vec4 b = texture(texSampler, vTexCoord);
    float d = max(distance(vTexCoord, vec2(0.5)) - u.radius, 0.0);
    float f = d / max(u.featherWidth, 0.001);
    float a = mix(u.alpha.x, u.alpha.y, f * f);
    vec3 straight = b.rgb / max(b.a, 0.001);
    fragColor = vec4((u.color * a + straight * (1.0 - a)) * b.a, b.a);
}
