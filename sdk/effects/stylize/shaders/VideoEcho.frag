#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 channelGain[8];
    float opacity[8];
} u;
layout(binding = 1) uniform sampler2D sampler0;
layout(binding = 2) uniform sampler2D sampler1;
layout(binding = 3) uniform sampler2D sampler2;
layout(binding = 4) uniform sampler2D sampler3;
layout(binding = 5) uniform sampler2D sampler4;
layout(binding = 6) uniform sampler2D sampler5;
layout(binding = 7) uniform sampler2D sampler6;
layout(binding = 8) uniform sampler2D sampler7;

// Each later slot lightens towards its tinted colour, so an echo shows where it is brighter than
// what lies under it. The colour under it is divided by an alpha held off zero.
vec4 over(vec4 c, vec4 t, int k)
{
    vec3 back = c.rgb / max(c.a, 0.001);
    vec3 front = mix(t.rgb, max(t.rgb * u.channelGain[k], back), 0.7);
    return vec4(mix(c.rgb, front, u.opacity[k]), mix(c.a, 1.0, u.opacity[k]));
}

void main()
{
    vec4 first = texture(sampler0, vTexCoord);
    vec4 c = vec4(first.rgb * u.channelGain[0], first.a) * u.opacity[0];
    c = over(c, texture(sampler1, vTexCoord), 1);
    c = over(c, texture(sampler2, vTexCoord), 2);
    c = over(c, texture(sampler3, vTexCoord), 3);
    c = over(c, texture(sampler4, vTexCoord), 4);
    c = over(c, texture(sampler5, vTexCoord), 5);
    c = over(c, texture(sampler6, vTexCoord), 6);
    c = over(c, texture(sampler7, vTexCoord), 7);
    fragColor = vec4(c.rgb, first.a);
}
