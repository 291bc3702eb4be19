// The horizontal blur of basic neat into its work frame. Needs BasicNeatBlur.glsl before.

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 1) uniform cubuf
{
    vec2 sampleStep;
    float distNormFactor;
} u;

layout(binding = 2) uniform sampler2D texSampler;

void main()
{
    fragColor = basicNeatBlur(texSampler, vTexCoord, u.sampleStep, u.distNormFactor);
}
