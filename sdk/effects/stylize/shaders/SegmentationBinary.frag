#version 450

// The frame's alpha in all four channels: the mask the halo is blurred from.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D texSampler;

void main()
{
    fragColor = vec4(texture(texSampler, vTexCoord).a);
}
