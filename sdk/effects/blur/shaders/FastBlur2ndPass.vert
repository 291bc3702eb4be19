#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord1;
layout(location = 2) in vec2 texCoord2;
layout(location = 0) out vec2 vTexCoord1;
layout(location = 1) out vec2 vTexCoord2;

void main()
{
    vTexCoord1 = texCoord1;
    vTexCoord2 = texCoord2;
    gl_Position = vec4(pos, 0.0, 1.0);
}
