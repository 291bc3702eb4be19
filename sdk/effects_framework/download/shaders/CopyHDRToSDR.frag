#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float peak;
} u;
layout(binding = 1) uniform sampler2D texSampler;

vec3 hable(vec3 x)
{
    return (x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06) - 0.06666667;
}

// Colour through the filmic tone map normalised at the peak; alpha as it is.
void main()
{
    vec4 texel = texture(texSampler, vTexCoord);
    vec3 linear = pow(max(texel.rgb, 0.0), vec3(2.4));
    vec3 mapped = hable(linear) / hable(vec3(u.peak));
    fragColor = vec4(pow(max(mapped, 0.0), vec3(1.0 / 2.4)), texel.a);
}
