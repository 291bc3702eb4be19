#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float blurCoeff;
    int isHorizontal;
    int isSwipeInverse;
} u;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D offsetSampler;

// Rows (horizontal) or columns each slide along themselves by their own texel of the offset row.
void main()
{
    vec2 orient = vec2(float(1 - u.isHorizontal), float(u.isHorizontal));
    float offset = texture(offsetSampler, vec2(dot(orient, vTexCoord), 0.5)).r * u.blurCoeff;
    vec2 shift = (1.0 - orient) * offset;
    if (u.isSwipeInverse == 1)
        shift = -shift;
    fragColor = texture(texSampler, vTexCoord + shift);
}
