#version 450

// The blurred picture screened onto the picture where three times the blurred edges reach (read
// at the blurred picture's coordinates; above 1 extrapolates); alpha stays the picture's.
layout(location = 0) in vec2 vBgTexCoord;
layout(location = 1) in vec2 vFgTexCoord;
layout(location = 2) in vec2 vMaskTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D bgSampler;
layout(binding = 1) uniform sampler2D fgSampler;
layout(binding = 2) uniform sampler2D maskSampler;

void main()
{
    vec4 bg = texture(bgSampler, vBgTexCoord);
    vec4 fg = texture(fgSampler, vFgTexCoord);
    vec4 k = 3.0 * texture(maskSampler, vFgTexCoord);
    vec3 screen = 1.0 - (1.0 - bg.rgb) * (1.0 - fg.rgb);
    fragColor = vec4(mix(bg, vec4(screen, fg.a), k).rgb, bg.a);
}
