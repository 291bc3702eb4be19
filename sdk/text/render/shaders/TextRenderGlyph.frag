#version 450

#include "TextRenderQuad.glsl"

layout(location = 0) in vec2 vGlyphTexCoord;
layout(location = 1) in vec2 vMaskTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 1) uniform FragmentUniforms
{
    vec4 karaokeInfo;
    vec3 karaokeColorDiff;
    vec4 maskInfo;
    float maskUseAlphaChannel;
    float opacity;
    float rgbGain;
} fragUbuf;
layout(binding = 2) uniform sampler2D glyphTexSampler;
layout(binding = 3) uniform sampler2D maskTexSampler;

void main()
{
    vec4 c = texture(glyphTexSampler, vGlyphTexCoord);
    // A mask without an image of its own is the glyph image, whose coverage is its alpha.
    float level = maskLevelAt(maskTexSampler, vMaskTexCoord, fragUbuf.maskInfo, fragUbuf.maskUseAlphaChannel);
    fragColor = finishGlyphColor(c, fragUbuf.opacity, vGlyphTexCoord.x, fragUbuf.karaokeInfo,
        fragUbuf.karaokeColorDiff, fragUbuf.maskInfo, level, fragUbuf.rgbGain);
}
