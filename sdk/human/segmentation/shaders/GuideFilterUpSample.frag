#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;
layout(binding = 0) uniform sampler2D source;

void main()
{
    fragColor = texture(source, vTexCoord);
}
