#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 field0TexCoord;
layout(location = 2) in vec2 field1TexCoord;
layout(location = 0) out vec2 vField0TexCoord;
layout(location = 1) out vec2 vField1TexCoord;

void main()
{
    vField0TexCoord = field0TexCoord;
    vField1TexCoord = field1TexCoord;
    gl_Position = vec4(pos, 0.0, 1.0);
}
