#version 450

layout(location = 0) in vec2 vField0TexCoord;
layout(location = 1) in vec2 vField1TexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float imageHeight;
    float openglBackend;
} u;
layout(binding = 1) uniform sampler2D sampler0;
layout(binding = 2) uniform sampler2D sampler1;

void main()
{
    // OpenGL counts window rows from the bottom; the fields count them from the top.
    float y = u.openglBackend == 1.0 ? u.imageHeight - 0.5 - gl_FragCoord.y : gl_FragCoord.y;
    float row = floor(y);
    if (mod(row, 2.0) == 1.0)
        fragColor = texture(sampler1, vField1TexCoord);
    else
        fragColor = texture(sampler0, vField0TexCoord);
}
