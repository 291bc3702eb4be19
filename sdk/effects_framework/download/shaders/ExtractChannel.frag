#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    int channel;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// The chosen channel of each texel, in red.
void main()
{
    vec4 texel = texture(texSampler, vTexCoord);
    float value = u.channel == 0 ? texel.r : u.channel == 1 ? texel.g : u.channel == 2 ? texel.b : texel.a;
    fragColor = vec4(value, value, value, value);
}
