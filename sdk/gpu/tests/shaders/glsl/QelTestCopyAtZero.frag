#version 450

layout(location = 0) in vec2 v_texCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D source;

void main()
{
    fragColor = texture(source, v_texCoord);
}
