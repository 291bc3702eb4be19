// One pass of the bilateral filter: TAPS taps sampleStep apart centred on the pixel, each weighed by
// its spatial weight and by how far its colour lies from the centre's (none at 1 / distNormFactor).
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float weights[TAPS];
    vec2 sampleStep;
    float distNormFactor;
} u;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    const int r = TAPS / 2;
    vec4 centre = texture(texSampler, vTexCoord);
    float weightSum = u.weights[r];
    vec4 colourSum = centre * u.weights[r];
    for (int i = 0; i < TAPS; ++i) {
        if (i == r)
            continue;
        vec4 tap = texture(texSampler, vTexCoord + u.sampleStep * float(i - r));
        float d = min(length(tap.rgb - centre.rgb) * u.distNormFactor, 1.0);
        float w = u.weights[i] * (1.0 - d);
        weightSum += w;
        colourSum += tap * w;
    }
    fragColor = colourSum / weightSum;
}
