#version 450

// The filtered picture blended over the input by mixCoeff; both are read at the same coordinate.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float mixCoeff;
} u;

layout(binding = 1) uniform sampler2D texSampler0;
layout(binding = 2) uniform sampler2D texSampler1;

void main()
{
    fragColor = mix(texture(texSampler0, vTexCoord), texture(texSampler1, vTexCoord), u.mixCoeff);
}
