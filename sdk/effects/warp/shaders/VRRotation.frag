#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    mat3 rotMatrix;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    float phi = radians((1.0 - vTexCoord.x) * 360.0);
    float theta = radians((1.0 - vTexCoord.y) * 180.0);
    vec3 p = vec3(sin(theta) * sin(phi), cos(theta), sin(theta) * cos(phi));
    p = p * ubuf.rotMatrix;
    float x = 1.0 - mod(atan(p.x, p.z) / 6.2831855 + 1.0, 1.0);
    // Rounding may leave the turned direction a hair longer than 1; asin needs it within.
    float y = asin(clamp(p.y, -1.0, 1.0)) / 3.1415927 + 0.5;
    fragColor = texture(texSampler, vec2(x, y));
}
