#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 glyphMaskTexCoord;
layout(location = 2) in vec2 imageTexCoord;
layout(location = 3) in vec2 maskTexCoord;
layout(location = 0) out vec2 vGlyphTexCoord;
layout(location = 1) out vec2 vImageTexCoord;
layout(location = 2) out vec2 vMaskTexCoord;

layout(std140, binding = 0) uniform VertexUniforms
{
    mat4 mvp;
} ubuf;

void main()
{
    vGlyphTexCoord = glyphMaskTexCoord;
    vImageTexCoord = imageTexCoord;
    vMaskTexCoord = maskTexCoord;
    gl_Position = ubuf.mvp * vec4(pos, 0.0, 1.0);
}
