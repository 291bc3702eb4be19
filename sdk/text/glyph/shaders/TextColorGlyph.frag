#version 450

layout(location = 0) in vec2 vGlyphTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 1) uniform FragmentUniforms
{
    vec4 glyphColor;
} fragUbuf;
layout(binding = 2) uniform sampler2D glyphMaskSampler;

void main()
{
    fragColor = fragUbuf.glyphColor * texture(glyphMaskSampler, vGlyphTexCoord).r;
}
