#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D texSampler;

void main()
{
    vec3 c = texture(texSampler, vTexCoord).rgb;
    float sum = c.r + c.g + c.b;
    float s = sum > 0.0 ? max(c.r, max(c.g, c.b)) / sum : 0.0;
    float m = sum > 0.0 ? min(c.r, min(c.g, c.b)) / sum : 0.0;
    float lambda = s == m ? 0.5 : (s - m) / (1.0 - 3.0 * m);
    // An 8-bit frame keeps [0, 1] of it; a half-float one is held to the range the chromaticity
    // spans, so that a nearly grey pixel gives no runaway value.
    float guide = clamp(2.0 * lambda - 1.0, -1.0, 1.0);
    fragColor = vec4(guide, guide, guide, 1.0);
}
