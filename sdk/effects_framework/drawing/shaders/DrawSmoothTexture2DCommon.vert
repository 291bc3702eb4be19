#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 posOffset;
layout(location = 2) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) out float vEdgeOpacity;

layout(std140, binding = 0) uniform ubuf
{
    mat4 mvp;
    vec2 pixelSize;
    float edgeSize;
    float opacity;
    mat3 texMat;
} u;

// Moves the clip position edgeSize pixels outwards along one axis of the transformed rectangle.
vec4 extrude(vec4 position, vec4 axis)
{
    return position + axis * (u.edgeSize / length(axis.xy / u.pixelSize));
}

void main()
{
    vTexCoord = (u.texMat * vec3(texCoord, 1.0)).xy;
    vEdgeOpacity = 1.0;
    vec4 position = u.mvp * vec4(pos, 0.0, 1.0);
    if (posOffset.x != 0.0) {
        position = extrude(position, u.mvp[0] * posOffset.x);
        vEdgeOpacity = 0.0;
    }
    if (posOffset.y != 0.0) {
        position = extrude(position, u.mvp[1] * posOffset.y);
        vEdgeOpacity = 0.0;
    }
    gl_Position = position;
}
