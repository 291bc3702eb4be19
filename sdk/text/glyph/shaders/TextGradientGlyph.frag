#version 450

#include "TextGradientGlyph.glsl"

layout(location = 0) in vec2 vGlyphTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 1) uniform FragmentUniforms
{
    vec2 gradientStartPt;
    vec2 gradientDir;
    float glyphMaskAspectRatio;
} fragUbuf;
layout(binding = 2) uniform sampler2D glyphMaskSampler;
layout(binding = 3) uniform sampler2D gradientSampler;

void main()
{
    float m = texture(glyphMaskSampler, vGlyphTexCoord).r;
    if (m <= 0.0) {
        fragColor = vec4(0.0);
        return;
    }
    fragColor = gradientColor(gradientSampler, vGlyphTexCoord, fragUbuf.gradientStartPt, fragUbuf.gradientDir,
                    fragUbuf.glyphMaskAspectRatio)
        * m;
}
