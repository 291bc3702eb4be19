#version 450

layout(location = 0) in vec2 paramPos;
layout(location = 0) out vec2 vTexCoord;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 mvp;
    vec2 topLeft;
    vec2 bottomLeft;
    vec2 bottomRight;
    vec2 topRight;
    int texOriginIsTopLeft;
} ubuf;

void main()
{
    float s = paramPos.x;
    float t = paramPos.y;
    vTexCoord = ubuf.texOriginIsTopLeft != 0 ? paramPos : vec2(s, 1.0 - t);
    vec2 position = mix(mix(ubuf.topLeft, ubuf.topRight, s), mix(ubuf.bottomLeft, ubuf.bottomRight, s), t);
    gl_Position = ubuf.mvp * vec4(position, 0.0, 1.0);
}
