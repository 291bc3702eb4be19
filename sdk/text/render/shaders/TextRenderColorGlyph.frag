#version 450

#include "TextRenderQuad.glsl"

layout(location = 0) in vec2 vGlyphTexCoord;
layout(location = 1) in vec2 vMaskTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 1) uniform FragmentUniforms
{
    vec4 glyphColor;
    vec4 karaokeInfo;
    vec3 karaokeColorDiff;
    vec4 maskInfo;
    float rgbGain;
} fragUbuf;
layout(binding = 2) uniform sampler2D glyphMaskTexSampler;
layout(binding = 3) uniform sampler2D maskTexSampler;

void main()
{
    vec4 c = vec4(fragUbuf.glyphColor.rgb, 1.0) * texture(glyphMaskTexSampler, vGlyphTexCoord).r;
    fragColor = finishGlyphColor(c, fragUbuf.glyphColor.a, vGlyphTexCoord.x, fragUbuf.karaokeInfo,
        fragUbuf.karaokeColorDiff, fragUbuf.maskInfo,
        maskLevelAt(maskTexSampler, vMaskTexCoord, fragUbuf.maskInfo, 0.0), fragUbuf.rgbGain);
}
