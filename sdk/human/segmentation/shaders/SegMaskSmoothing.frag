#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;
layout(binding = 0) uniform sampler2D current;
layout(binding = 1) uniform sampler2D previous;

void main()
{
    fragColor = vec4(0.7 * texture(current, vTexCoord).r + 0.3 * texture(previous, vTexCoord).r);
}
