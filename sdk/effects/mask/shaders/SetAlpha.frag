#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec2 vAlphaTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    int invertAlpha;
    int useAlphaChannelFromAlphaInput;
    int useSolidSrcColor;
    vec4 srcColor;
} u;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D alphaTexSampler;

void main()
{
    vec4 src = u.useSolidSrcColor != 0 ? u.srcColor : texture(texSampler, vTexCoord);
    vec4 matte = texture(alphaTexSampler, vAlphaTexCoord);
    float a = u.useAlphaChannelFromAlphaInput != 0 ? matte.a : matte.r;
    if (u.invertAlpha != 0)
        a = 1.0 - a;
    fragColor = src * a;
}
