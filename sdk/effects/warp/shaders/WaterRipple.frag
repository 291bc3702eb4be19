#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

// patternFlip is 1 where the pattern stores its rows the other way from the input.
layout(std140, binding = 0) uniform UniformBlock
{
    vec2 resolution;
    float time;
    float patternFlip;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D patternSampler;

void main()
{
    vec2 uv = vTexCoord;
    vec2 patternUv = vec2(uv.x, ubuf.patternFlip == 1.0 ? 1.0 - uv.y : uv.y);
    // The ring restarts every unit of time.
    float f = ubuf.time * (ubuf.time - floor(ubuf.time)) / ubuf.time;
    float front = log(3.0 * f + 0.8);
    float ratio = ubuf.resolution.y / ubuf.resolution.x;
    float dist = distance(vec2(uv.x, uv.y * ratio), vec2(0.5, 0.5 * ratio));
    const float pp = 10.0;
    float strength = dist <= front ? max(0.0, 0.5 * pp * dist + 2.0 - 0.5 * pp * front)
                                   : max(0.0, -pp * dist + 2.0 + pp * front);
    vec2 s = 1.0 / ubuf.resolution;
    float p = texture(patternSampler, patternUv).r;
    float px = 1.2 * texture(patternSampler, patternUv + vec2(s.x, 0.0)).r;
    float py = 1.2 * texture(patternSampler, patternUv + vec2(0.0, s.y)).g;
    vec2 normal = vec2(p - px, p - py) * 5.0 + 0.5;
    vec2 displacement = clamp((normal - 0.5) * 0.06 * strength, -1.0, 1.0);
    fragColor = texture(texSampler, uv + displacement);
}
