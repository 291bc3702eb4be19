#version 450

layout(location = 0) in vec4 vColor;
layout(location = 1) in float vOpacity;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec4 lineColor;
    vec2 pixelSize;
    float widthGain;
    float offsetSize;
} u;

// Premultiplied; a line colour with any alpha replaces the strokes' own.
void main()
{
    float useLineColor = u.lineColor.a > 0.0 ? 1.0 : 0.0;
    fragColor = mix(vColor, u.lineColor, useLineColor) * vOpacity;
}
