#version 450

// Every pixel pushed away from its cell's mean by the cell's amount through a curve that keeps 0
// and 1, on each channel and on the YIQ luma, blended in by intensity. The statistics are read
// upright whichever way the input stores its rows (statsRowsDown).
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float intensity;
    float statsRowsDown;
} u;

layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D meanSampler;
layout(binding = 3) uniform sampler2D contrastSampler;

float Curve(float x, float mean, float t)
{
    float s = sqrt(max(x, 0.0));
    float d = s * (1.0 - s);
    float pushed = s - t * (sqrt(mean) - s);
    float y = s + d * (pushed - s);
    float c = clamp(y, 0.0, 1.0);
    return c * c;
}

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    vec2 stats = vec2(vTexCoord.x, mix(vTexCoord.y, 1.0 - vTexCoord.y, u.statsRowsDown));
    float mean = texture(meanSampler, stats).x;
    float t = 30.0 * texture(contrastSampler, stats).x;

    const mat3 toYiq = mat3(0.299, 0.5959, 0.2115, 0.587, -0.2746, -0.5227, 0.114, -0.3213, 0.3112);
    const mat3 fromYiq = mat3(1.0, 1.0, 1.0, 0.956, -0.272, -1.106, 0.619, -0.647, 1.703);
    vec3 yiq = toYiq * c.rgb;
    yiq.x = clamp(Curve(yiq.x, mean, t), 0.0, 1.0);
    vec3 yiqAdjusted = clamp(fromYiq * yiq, 0.0, 1.0);
    vec3 rgbAdjusted = clamp(vec3(Curve(c.r, mean, t), Curve(c.g, mean, t), Curve(c.b, mean, t)), 0.0, 1.0);
    vec3 adjusted = mix(rgbAdjusted, yiqAdjusted, 0.25);
    fragColor = vec4(mix(c.rgb, adjusted, u.intensity), c.a);
}
