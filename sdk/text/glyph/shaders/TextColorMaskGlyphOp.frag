#version 450

#include "TextGlyphOp.glsl"
#include "TextImageGlyph.glsl"

layout(location = 0) in vec2 vGlyph1TexCoord;
layout(location = 1) in vec2 vGlyph2TexCoord;
layout(location = 2) in vec2 vImageTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 1) uniform FragmentUniforms
{
    vec4 maskColor;
    int supportNpotTexture;
    int glyphOp;
} fragUbuf;
layout(binding = 2) uniform sampler2D glyph1MaskSampler;
layout(binding = 3) uniform sampler2D glyph2MaskSampler;
layout(binding = 4) uniform sampler2D imageSampler;

void main()
{
    float m = combineGlyphMasks(texture(glyph1MaskSampler, vGlyph1TexCoord).r,
        texture(glyph2MaskSampler, vGlyph2TexCoord).r, fragUbuf.glyphOp);
    if (m <= 0.0) {
        fragColor = vec4(0.0);
        return;
    }
    float level = texture(imageSampler, imageCoordinate(vImageTexCoord, fragUbuf.supportNpotTexture)).r;
    fragColor = fragUbuf.maskColor * (level * m);
}
