#version 450

layout(location = 0) in vec2 vTexCoord0;
layout(location = 1) in vec2 vTexCoord1;
layout(location = 2) in vec2 vTexCoord2;
layout(location = 3) in vec2 vTexCoord3;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    fragColor = (texture(texSampler, vTexCoord0) + texture(texSampler, vTexCoord1) + texture(texSampler, vTexCoord2)
                    + texture(texSampler, vTexCoord3))
        * 0.25;
}
