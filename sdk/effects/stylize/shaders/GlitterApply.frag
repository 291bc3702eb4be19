#version 450

// The sprite's colour weighed by its spot's strength.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in float vOpacity;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    fragColor = texture(texSampler, vTexCoord) * vOpacity;
}
