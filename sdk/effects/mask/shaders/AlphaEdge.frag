#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 color;
    float strength;
    vec2 sampleStep;
    float threshold;
    float smoothEdge;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    float a = texture(texSampler, vTexCoord).a;
    float t = texture(texSampler, vTexCoord + u.sampleStep * vec2(0.0, 1.0)).a;
    float g = abs(a - t);
    float hard = g >= u.threshold ? 1.0 : 0.0;
    float soft = smoothstep(u.threshold, u.threshold + 0.4, g);
    g *= mix(hard, soft, u.smoothEdge);
    g = min(g * 10.0 * u.strength, 1.0);
    fragColor = vec4(u.color * g, 1.0);
}
