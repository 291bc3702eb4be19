#version 450

layout(location = 0) in vec2 vTexCoord1;
layout(location = 1) in vec2 vTexCoord2;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float weight1;
    float weight2;
    float weight3;
    float weight4;
    float weight5;
} u;
layout(binding = 1) uniform sampler2D texSampler1;
layout(binding = 2) uniform sampler2D texSampler2;
layout(binding = 3) uniform sampler2D texSampler3;
layout(binding = 4) uniform sampler2D texSampler4;
layout(binding = 5) uniform sampler2D texSampler5;

// Slot 1 may be the input, whose rows can lie the other way round from the drawn levels'.
void main()
{
    fragColor = texture(texSampler1, vTexCoord1) * u.weight1 + texture(texSampler2, vTexCoord2) * u.weight2
        + texture(texSampler3, vTexCoord2) * u.weight3 + texture(texSampler4, vTexCoord2) * u.weight4
        + texture(texSampler5, vTexCoord2) * u.weight5;
}
