#version 450

// The blender applies the advanced equation to this colour and the target's.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat4 mvp;
    float opacity;
    float rgbGain;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 color = texture(texSampler, vTexCoord);
    fragColor = vec4(color.rgb * u.rgbGain, color.a) * u.opacity;
}
