#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float kernel[3];
    vec4 kernelSum;
    vec2 pixelStep;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 centre = texture(texSampler, vTexCoord);
    float s = texture(texSampler, vTexCoord - 2.0 * u.pixelStep).a * u.kernel[0]
        + texture(texSampler, vTexCoord - u.pixelStep).a * u.kernel[1]
        + centre.a * u.kernel[2]
        + texture(texSampler, vTexCoord + u.pixelStep).a * u.kernel[1]
        + texture(texSampler, vTexCoord + 2.0 * u.pixelStep).a * u.kernel[0];
    s = min(u.kernelSum.x - s, 1.0);
    fragColor = vec4(centre.rgb, 1.0 - s);
}
