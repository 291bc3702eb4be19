#version 450

// Where the detail (a small blur) stands out of its surroundings (a large blur) by 8/255 of luma,
// up to 80 percent of the current picture becomes the detail's colour brightened by a square root.
layout(location = 0) in vec2 vDetailTexCoord;
layout(location = 1) in vec2 vCurrentTexCoord;
layout(location = 2) in vec2 vBlurTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    float mixIntensity;
} u;

layout(binding = 1) uniform sampler2D texSampler0;
layout(binding = 2) uniform sampler2D texSampler1;
layout(binding = 3) uniform sampler2D blurSampler;

float highlightLuma(vec3 v)
{
    return dot(v, vec3(0.2126, 0.7152, 0.0722));
}

void main()
{
    vec4 s0 = texture(texSampler0, vDetailTexCoord);
    vec4 s1 = texture(texSampler1, vCurrentTexCoord);
    vec4 sb = texture(blurSampler, vBlurTexCoord);
    float mask = highlightLuma(max(s0.rgb, sb.rgb) - sb.rgb) >= 0.031372551 ? 1.0 : 0.0;
    vec3 straight = s0.a > 0.0 ? min(s0.rgb / s0.a, vec3(1.0)) : vec3(0.0);
    vec4 enhanced = vec4(sqrt(straight) * s0.a, s0.a);
    fragColor = mix(s1, enhanced, mask * u.mixIntensity * 0.8);
}
