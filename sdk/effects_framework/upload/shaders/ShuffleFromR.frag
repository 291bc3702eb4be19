#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float rgbGain;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 texel = texture(texSampler, vTexCoord);
    vec4 color = vec4(vec3(texel.r) * u.rgbGain, texel.a);
    fragColor = color;
}
