#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 posOffset;
layout(location = 2) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) out float vOffsetOpacity;

layout(std140, binding = 0) uniform ubuf
{
    mat4 mvp;
    vec2 pixelSize;
    float offsetSize;
    float opacity;
} u;

// Moves the position offsetSize output pixels along one transformed axis of the clip.
vec4 pushOut(vec4 position, vec4 axis)
{
    return position + axis * (u.offsetSize / length(axis.xy / u.pixelSize));
}

void main()
{
    vTexCoord = texCoord;
    vOffsetOpacity = 1.0;
    vec4 position = u.mvp * vec4(pos, 0.0, 1.0);
    if (posOffset.x != 0.0) {
        position = pushOut(position, u.mvp[0] * posOffset.x);
        vOffsetOpacity = 0.0;
    }
    if (posOffset.y != 0.0) {
        position = pushOut(position, u.mvp[1] * posOffset.y);
        vOffsetOpacity = 0.0;
    }
    gl_Position = position;
}
