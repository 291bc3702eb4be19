// One pass of the surface blur: TAPS taps tapStep apart centred on the pixel. Each channel of a tap
// weighs max(1 - |difference to the centre| * distNormFactor, 0), the centre 1; the colour is the
// weighted mean per channel and the alpha the centre's.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 tapStep;
    float distNormFactor;
} u;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    const int h = TAPS / 2;
    vec4 centre = texture(texSampler, vTexCoord);
    vec3 weightSum = vec3(1.0);
    vec3 colourSum = centre.rgb;
    for (int i = 1; i <= h; ++i) {
        vec2 offset = float(i) * u.tapStep;
        vec3 before = texture(texSampler, vTexCoord - offset).rgb;
        vec3 after = texture(texSampler, vTexCoord + offset).rgb;
        vec3 beforeWeight = max(1.0 - abs(before - centre.rgb) * u.distNormFactor, 0.0);
        vec3 afterWeight = max(1.0 - abs(after - centre.rgb) * u.distNormFactor, 0.0);
        weightSum += beforeWeight + afterWeight;
        colourSum += before * beforeWeight + after * afterWeight;
    }
    fragColor = vec4(colourSum / weightSum, centre.a);
}
