#version 450

// An unsharp mask: the eight disc taps, gaussianRadius across per unit of the disc, blur the
// neighbourhood, and the pixel moves away from that blur by the amount (not clamped).
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 PoissonDisc[8];
    float weights[8];
    vec2 gaussianRadius;
    float amount;
} u;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 centre = texture(texSampler, vTexCoord);
    vec4 blurred = centre * u.weights[0];
    for (int i = 1; i < 8; ++i)
        blurred += u.weights[i] * texture(texSampler, vTexCoord + u.gaussianRadius * u.PoissonDisc[i]);
    fragColor = mix(centre, blurred, -u.amount);
}
