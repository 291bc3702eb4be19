#version 450

// The pattern, cropped to the frame's aspect ratio around its centre, times the shifted band mask,
// the colour and the opacity.
layout(location = 0) in vec2 vBgTexCoord;
layout(location = 1) in vec2 vFgTexCoord;
layout(location = 2) in vec2 vMaskTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 Color;
    vec2 Translation;
    float Width;
    float Height;
    float Opacity;
} u;
layout(binding = 2) uniform sampler2D fgSampler;
layout(binding = 3) uniform sampler2D maskSampler;

void main()
{
    float w = u.Width;
    float h = u.Height;
    vec2 f = w >= h ? vec2(vFgTexCoord.x, vFgTexCoord.y * (h / w) + ((w - h) / 2.0) / w)
                    : vec2(vFgTexCoord.x * (w / h) - ((w - h) / 2.0) / h, vFgTexCoord.y);
    vec4 pattern = texture(fgSampler, f);
    vec4 mask = texture(maskSampler, vMaskTexCoord - u.Translation);
    fragColor = pattern * mask * u.Opacity * vec4(u.Color, 1.0);
}
