#version 450

// The colour source smoothed along the tangent field's flow line (the same sum as the cartoon's
// strokes), its darkness turned into the strength of a line of the fill colour on white or nothing.
layout(std140, binding = 0) uniform ubuf
{
    float gaussianWeight[9];
    vec3 color;
    vec2 sampleStep;
    vec2 smoothClip;
    float transparent;
    float isGradient;
} u;
layout(binding = 3) uniform sampler2D gradientSampler;

#include "CartoonFlowLine.glsl"

void main()
{
    float cover;
    vec3 sum = FlowLineSum(cover).rgb;
    vec4 c0 = texture(xdogSampler, vTexCoord);
    vec3 strength = 2.0 * (1.0 - smoothstep(vec3(u.smoothClip.x), vec3(u.smoothClip.y), sum));
    float luma = dot(strength, vec3(0.2126, 0.7152, 0.0722));
    vec3 fill = u.isGradient > 0.5 ? texture(gradientSampler, vTexCoord).rgb : u.color;
    vec3 background = vec3(1.0 - u.transparent);
    fragColor = vec4(mix(background, fill, strength), u.transparent > 0.5 ? c0.a * luma : c0.a);
}
