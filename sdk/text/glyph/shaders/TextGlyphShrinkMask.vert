#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 glyphTexCoord;
layout(location = 0) out vec2 vGlyphTexCoord;
layout(location = 1) out vec2 vShift;

layout(std140, binding = 0) uniform ShrinkUniforms
{
    mat4 mvp;
    float shiftRightTexOffsetS;
    float shiftDownTexOffsetT;
} ubuf;

void main()
{
    vGlyphTexCoord = glyphTexCoord;
    vShift = vec2(ubuf.shiftRightTexOffsetS, ubuf.shiftDownTexOffsetT);
    gl_Position = ubuf.mvp * vec4(pos, 0.0, 1.0);
}
