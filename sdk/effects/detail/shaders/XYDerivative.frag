#version 450

layout(location = 0) in vec2 vNeighbours[8];
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 sampleStep;
    int texOriginIsTopLeft;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// An input stored top-down has its rows the other way up, so "top" is the row of larger v there
// and the gradient's sign stays that of the picture on screen.
void main()
{
    bool f = u.texOriginIsTopLeft != 0;
    vec3 topLeft = texture(texSampler, f ? vNeighbours[5] : vNeighbours[0]).rgb;
    vec3 top = texture(texSampler, f ? vNeighbours[6] : vNeighbours[1]).rgb;
    vec3 topRight = texture(texSampler, f ? vNeighbours[7] : vNeighbours[2]).rgb;
    vec3 left = texture(texSampler, vNeighbours[3]).rgb;
    vec3 right = texture(texSampler, vNeighbours[4]).rgb;
    vec3 bottomLeft = texture(texSampler, f ? vNeighbours[0] : vNeighbours[5]).rgb;
    vec3 bottom = texture(texSampler, f ? vNeighbours[1] : vNeighbours[6]).rgb;
    vec3 bottomRight = texture(texSampler, f ? vNeighbours[2] : vNeighbours[7]).rgb;
    vec3 gx = (topRight - topLeft) + 2.0 * (right - left) + (bottomRight - bottomLeft);
    vec3 gy = (topLeft - bottomLeft) + 2.0 * (top - bottom) + (topRight - bottomRight);
    fragColor = vec4(dot(gx, gx), dot(gx, gy), (dot(gy, gy) + 1.0) / 2.0, 1.0);
}
