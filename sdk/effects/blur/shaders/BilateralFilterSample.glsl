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

// The taps on either side of the centre, weighed by their colour distance to it.
void addTap(int i, vec4 centre, inout float weightSum, inout vec4 colourSum)
{
    vec4 tap = texture(texSampler, vTexCoord + u.sampleStep * float(i - TAPS / 2));
    float w = u.weights[i] * (1.0 - min(length(tap.rgb - centre.rgb) * u.distNormFactor, 1.0));
    weightSum += w;
    colourSum += tap * w;
}

void main()
{
    const int r = TAPS / 2;
    vec4 centre = texture(texSampler, vTexCoord);
    float weightSum = u.weights[r];
    vec4 colourSum = centre * u.weights[r];
    for (int i = 0; i < r; ++i)
        addTap(i, centre, weightSum, colourSum);
    for (int i = r + 1; i < TAPS; ++i)
        addTap(i, centre, weightSum, colourSum);
    fragColor = colourSum / weightSum;
}
