#version 450

// The detail layer: the pixel minus the edge-keeping mean of the centre and the seventeen disc taps
// (2 sampleStep per unit of the disc), each channel of a tap weighed max(1 - |difference to the
// centre| * distNormFactor, 0), shifted to mid grey. Not clamped; alpha is the input's.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 PoissonDisc[17];
    vec2 sampleStep;
    float distNormFactor;
} u;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 centre = texture(texSampler, vTexCoord);
    vec3 weightSum = vec3(1.0);
    vec3 colourSum = centre.rgb;
    for (int i = 0; i < 17; ++i) {
        vec3 tap = texture(texSampler, vTexCoord + 2.0 * u.sampleStep * u.PoissonDisc[i]).rgb;
        vec3 w = max(1.0 - abs(tap - centre.rgb) * u.distNormFactor, 0.0);
        weightSum += w;
        colourSum += tap * w;
    }
    fragColor = vec4(centre.rgb - colourSum / weightSum + 0.5, centre.a);
}
