#version 450

// The quads of a batch come already projected, each with its glyph's box in the atlas page and
// its premultiplied tint; both are the same at all corners of a quad, so interpolation keeps them.
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 glyphTexCoord;
layout(location = 2) in vec4 glyphTexelBox;
layout(location = 3) in vec4 tint;
layout(location = 0) out vec2 vGlyphTexCoord;
layout(location = 1) out vec4 vGlyphTexelBox;
layout(location = 2) out vec4 vTint;

void main()
{
    vGlyphTexCoord = glyphTexCoord;
    vGlyphTexelBox = glyphTexelBox;
    vTint = tint;
    gl_Position = position;
}
