#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float progress;
    float softness;
    float inverseluminance;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// smoothstep without its undefined case: a soft edge of no width is a hard threshold.
float edge(float from, float to, float x)
{
    return to > from ? smoothstep(from, to, x) : step(from, x);
}

// How much of input 0 still shows: the progress is the luma threshold, the softness its half width.
void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    float lum = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    float plain = edge(u.progress - u.softness, u.progress + u.softness, lum);
    float inverse = 1.0 - edge((1.0 - u.softness) - u.progress, (1.0 + u.softness) - u.progress, lum);
    float m = mix(plain, inverse, u.inverseluminance);
    fragColor = vec4(m, m, m, c.a);
}
