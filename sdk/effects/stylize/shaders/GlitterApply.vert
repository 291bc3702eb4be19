#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in float opacity;
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) out float vOpacity;

layout(std140, binding = 0) uniform ubuf
{
    mat4 mvpMat;
} u;

void main()
{
    vTexCoord = texCoord;
    vOpacity = opacity;
    gl_Position = u.mvpMat * vec4(pos, 0.0, 1.0);
}
