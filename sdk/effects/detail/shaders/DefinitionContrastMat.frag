#version 450

// A cell's contrast amount: full where its deviation is at most the picture's average, less above
// it, boosted in bright cells; a tenth of it stored.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float highlightBoost;
} u;

layout(binding = 1) uniform sampler2D meanSampler;
layout(binding = 2) uniform sampler2D stdSampler;
layout(binding = 3) uniform sampler2D meanStdSampler;

void main()
{
    float m = texture(meanSampler, vTexCoord).x;
    float s = texture(stdSampler, vTexCoord).x;
    float a = texture(meanStdSampler, vec2(0.5)).x;
    float k = pow(clamp(a / max(s, 0.001), 0.0, 1.0), 1.15);
    k *= 1.0 + 2.0 * m * m * u.highlightBoost;
    fragColor = vec4(0.1 * k);
}
