#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;
layout(binding = 0) uniform sampler2D gauss;
layout(binding = 1) uniform sampler2D temporal;
layout(binding = 2) uniform sampler2D boundary;

void main()
{
    float g = texture(gauss, vTexCoord).r;
    fragColor = vec4(g + (texture(temporal, vTexCoord).r - g) * texture(boundary, vTexCoord).r);
}
