#version 450

#include "TextGlyphOp.glsl"

layout(location = 0) in vec2 vGlyph1TexCoord;
layout(location = 1) in vec2 vGlyph2TexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 1) uniform FragmentUniforms
{
    vec4 glyphColor;
    int glyphOp;
} fragUbuf;
layout(binding = 2) uniform sampler2D glyph1MaskSampler;
layout(binding = 3) uniform sampler2D glyph2MaskSampler;

void main()
{
    float m = combineGlyphMasks(texture(glyph1MaskSampler, vGlyph1TexCoord).r,
        texture(glyph2MaskSampler, vGlyph2TexCoord).r, fragUbuf.glyphOp);
    fragColor = fragUbuf.glyphColor * m;
}
