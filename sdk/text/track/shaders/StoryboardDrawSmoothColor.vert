#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 posOffset;
layout(location = 0) out float vOpacity;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 mvp;
    vec2 pixelSize;
    float edgeSize;
    vec4 color;
} ubuf;

// Pushes a rim vertex out along one axis of the shape by edgeSize pixels, whatever the projection.
vec4 pushOut(vec4 position, vec4 axis)
{
    vec2 perPixel = axis.xy / ubuf.pixelSize;
    float pixels = length(perPixel);
    return pixels > 0.0 ? position + axis * (ubuf.edgeSize / pixels) : position;
}

void main()
{
    vec4 position = ubuf.mvp * vec4(pos, 0.0, 1.0);
    vOpacity = 1.0;
    if (posOffset.x != 0.0) {
        position = pushOut(position, ubuf.mvp[0] * posOffset.x);
        vOpacity = 0.0;
    }
    if (posOffset.y != 0.0) {
        position = pushOut(position, ubuf.mvp[1] * posOffset.y);
        vOpacity = 0.0;
    }
    gl_Position = position;
}
