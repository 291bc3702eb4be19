#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

// materialColor is premultiplied and carries the layer's opacity.
layout(std140, binding = 1) uniform FragmentUniformBlock
{
    vec4 materialColor;
    float rgbGain;
} ubufFrag;

layout(binding = 8) uniform sampler2D diffuseTexture;

void main()
{
    vec4 color = texture(diffuseTexture, vTexCoord) * ubufFrag.materialColor;
    fragColor = vec4(color.rgb * ubufFrag.rgbGain, color.a);
}
