#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float top;
    float bottom;
    float left;
    float right;
    int hShotCount;
    int vShotCount;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec2 tile = fract(vTexCoord * vec2(float(u.hShotCount), float(u.vShotCount)));
    fragColor = texture(texSampler, vec2(mix(u.left, u.right, tile.x), mix(u.top, u.bottom, tile.y)));
}
