#version 450

layout(location = 0) in vec2 vGlyphTexCoord;
layout(location = 1) in vec4 vGlyphTexelBox;
layout(location = 2) in vec4 vTint;
layout(location = 0) out vec4 fragColor;

layout(binding = 2) uniform sampler2D glyphAtlasSampler;

void main()
{
    // Held to the centres of the glyph's own edge texels, which is what clamping to the edge of
    // a texture of its own would sample.
    vec2 coord = clamp(vGlyphTexCoord, vGlyphTexelBox.xy, vGlyphTexelBox.zw);
    fragColor = vTint * texture(glyphAtlasSampler, coord).r;
}
