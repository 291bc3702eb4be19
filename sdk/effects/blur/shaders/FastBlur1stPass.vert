#version 450

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord0;
layout(location = 1) out vec2 vTexCoord1;
layout(location = 2) out vec2 vTexCoord2;
layout(location = 3) out vec2 vTexCoord3;

layout(std140, binding = 0) uniform ubuf
{
    float xStep;
    float yStep;
} u;

// Four taps turned against the pixel grid, so that the halving keeps no axis-aligned pattern.
void main()
{
    vTexCoord0 = texCoord + vec2(u.xStep, 0.36 * u.yStep);
    vTexCoord1 = texCoord + vec2(0.36 * u.xStep, -u.yStep);
    vTexCoord2 = texCoord + vec2(-0.36 * u.xStep, u.yStep);
    vTexCoord3 = texCoord + vec2(-u.xStep, -0.36 * u.yStep);
    gl_Position = vec4(pos, 0.0, 1.0);
}
