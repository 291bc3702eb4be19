#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 posOffset;
layout(location = 2) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord;

layout(std140, binding = 0) uniform ubuf
{
    mat4 mvp;
    vec2 pixelSize;
    float offsetSize;
} u;

// Border vertices move offsetSize pixels outward along the frame's axis, so that the edge colours
// reach half a pixel past the picture.
void main()
{
    vec4 p = u.mvp * vec4(pos, 0.0, 1.0);
    if (posOffset.x != 0.0) {
        vec4 d = u.mvp[0] * posOffset.x;
        p += d * u.offsetSize / length(d.xy / u.pixelSize);
    }
    if (posOffset.y != 0.0) {
        vec4 d = u.mvp[1] * posOffset.y;
        p += d * u.offsetSize / length(d.xy / u.pixelSize);
    }
    vTexCoord = texCoord;
    gl_Position = p;
}
