#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float progress;
    int preMultiply;
    float srcRGBGain;
} u;
layout(binding = 1) uniform sampler2D texSampler1;

// The input's share of the fade, premultiplied; the two draws add up.
void main()
{
    vec4 c = texture(texSampler1, vTexCoord);
    c.rgb = c.rgb * u.srcRGBGain;
    if (u.preMultiply == 1)
        c.rgb = c.rgb * c.a;
    fragColor = c * u.progress;
}
