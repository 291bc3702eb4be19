#version 450

layout(location = 0) in vec2 vGlyphTexCoord;
layout(location = 1) in vec2 vShift;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D glyphMaskSampler;

void main()
{
    vec4 right = texture(glyphMaskSampler, vGlyphTexCoord + vec2(vShift.x, 0.0));
    vec4 left = texture(glyphMaskSampler, vGlyphTexCoord - vec2(vShift.x, 0.0));
    vec4 down = texture(glyphMaskSampler, vGlyphTexCoord + vec2(0.0, vShift.y));
    vec4 up = texture(glyphMaskSampler, vGlyphTexCoord - vec2(0.0, vShift.y));
    if (right.a == 0.0 || left.a == 0.0 || down.a == 0.0 || up.a == 0.0) {
        fragColor = vec4(0.0);
        return;
    }
    vec4 least = min(min(right, left), min(down, up));
    fragColor = step(vec4(1.0), least);
}
