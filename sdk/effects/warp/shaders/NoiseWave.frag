#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    float time;
    float magnitude;
    float waveLength;
    float waveAmplify;
    float waveFrequency;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec2 uv = vTexCoord;
    // A wave length of 0 would divide by zero; the smallest positive one keeps the sine finite.
    float x = uv.x + sin(uv.y / max(ubuf.waveLength, 1e-6) + ubuf.time * ubuf.waveFrequency) * ubuf.waveAmplify;
    vec2 c = vec2(ubuf.time * 20.0, uv.y * 200.0);
    float d = dot(c, vec2(12.9898, 78.233));
    float r = fract(sin(mod(d, 3.14)) * 43758.547);
    x += sin(1.5 * r) * ubuf.magnitude;
    fragColor = texture(texSampler, vec2(x, uv.y));
}
