// One inflation pass: TAPS taps sampleStep apart centred on the pixel, summed with unnormalised
// weights. Expanding keeps the sum up to 1, so covered areas spread; shrinking spreads the
// uncovered ones the same way.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float weights[TAPS];
    float weightSum;
    float theInverse;
    vec2 sampleStep;
} u;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    const int h = TAPS / 2;
    vec4 colorSum = vec4(0.0);
    for (int i = 0; i < TAPS; ++i)
        colorSum += u.weights[i] * texture(texSampler, vTexCoord + float(i - h) * u.sampleStep);
    vec4 expanded = min(colorSum, vec4(1.0));
    vec4 shrunk = 1.0 - min(vec4(u.weightSum) - colorSum, vec4(1.0));
    fragColor = mix(expanded, shrunk, u.theInverse);
}
