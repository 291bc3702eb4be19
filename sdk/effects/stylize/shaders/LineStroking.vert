#version 450

layout(location = 0) in vec2 pos;
// Non-zero on a fringe vertex: the clip-space directions it is pushed out along.
layout(location = 1) in vec2 posOffset;
layout(location = 2) in vec2 posNormal;
layout(location = 3) in vec4 color;

layout(location = 0) out vec4 vColor;
layout(location = 1) out float vOpacity;

layout(std140, binding = 0) uniform ubuf
{
    vec4 lineColor;
    // One pixel in clip space.
    vec2 pixelSize;
    float widthGain;
    float offsetSize;
} u;

void main()
{
    vec2 p = pos + posNormal * u.widthGain;
    float opacity = 1.0;
    // A fringe lies the same few pixels outside its edge whatever the scene's scale.
    if (posOffset.x != 0.0) {
        p.x += sign(posOffset.x) * u.offsetSize * u.pixelSize.x;
        opacity = 0.0;
    }
    if (posOffset.y != 0.0) {
        p.y += sign(posOffset.y) * u.offsetSize * u.pixelSize.y;
        opacity = 0.0;
    }
    gl_Position = vec4(p, 0.0, 1.0);
    vColor = color;
    vOpacity = opacity;
}
