#version 450

layout(location = 0) in vec2 vGlyphTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 1) uniform FragmentUniforms
{
    float opacity;
} fragUbuf;
layout(binding = 2) uniform sampler2D glyphTexSampler;

void main()
{
    fragColor = vec4(texture(glyphTexSampler, vGlyphTexCoord).a * fragUbuf.opacity);
}
