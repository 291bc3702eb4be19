#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D sTex;

void main()
{
    fragColor = texture(sTex, vTexCoord);
}
