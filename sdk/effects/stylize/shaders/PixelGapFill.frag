#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float height;
    float width;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// Texel centres sum to i + j + 1 here, rows counted from the top of the picture; the 0.2 keeps floor
// away from the exact integers. A negative height marks an input stored bottom-up, whose v runs from
// the bottom, so that the pattern lies the same way on screen for both.
void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    float fromTop = u.height < 0.0 ? 1.0 - vTexCoord.y : vTexCoord.y;
    float mark = floor(mod(vTexCoord.x * u.width + fromTop * abs(u.height) + 0.2, 2.0));
    fragColor = vec4(c.rgb * (1.0 - mark), c.a);
}
