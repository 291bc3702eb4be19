#version 450

#include "TextGradientGlyph.glsl"
#include "TextRenderQuad.glsl"

layout(location = 0) in vec2 vGlyphTexCoord;
layout(location = 1) in vec2 vMaskTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 1) uniform FragmentUniforms
{
    vec2 gradientStartPt;
    vec2 gradientDir;
    float glyphMaskAspectRatio;
    vec4 karaokeInfo;
    vec3 karaokeColorDiff;
    vec4 maskInfo;
    float opacity;
    float rgbGain;
} fragUbuf;
layout(binding = 2) uniform sampler2D glyphMaskTexSampler;
layout(binding = 3) uniform sampler2D gradientTexSampler;
layout(binding = 4) uniform sampler2D maskTexSampler;

void main()
{
    float m = texture(glyphMaskTexSampler, vGlyphTexCoord).r;
    vec4 c = vec4(0.0);
    if (m > 0.0)
        c = gradientColor(gradientTexSampler, vGlyphTexCoord, fragUbuf.gradientStartPt, fragUbuf.gradientDir,
                fragUbuf.glyphMaskAspectRatio)
            * m;
    fragColor = finishGlyphColor(c, fragUbuf.opacity, vGlyphTexCoord.x, fragUbuf.karaokeInfo,
        fragUbuf.karaokeColorDiff, fragUbuf.maskInfo,
        maskLevelAt(maskTexSampler, vMaskTexCoord, fragUbuf.maskInfo, 0.0), fragUbuf.rgbGain);
}
