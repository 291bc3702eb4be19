// One axis of the basic neat blur: kTaps Gaussian taps a sampleStep apart, each outer tap weighed
// down by its luma difference to the centre (none at a difference of 1 / distNormFactor), over all
// four channels. Needs kTaps defined before.

layout(std140, binding = 0) uniform wubuf
{
    float weights[kTaps];
} w;

float basicNeatLuma(vec3 v)
{
    return dot(v, vec3(0.2126, 0.7152, 0.0722));
}

vec4 basicNeatBlur(sampler2D source, vec2 centre, vec2 sampleStep, float distNormFactor)
{
    const int reach = (kTaps - 1) / 2;
    vec4 c0 = texture(source, centre);
    float l0 = basicNeatLuma(c0.rgb);
    vec4 sum = c0 * w.weights[reach];
    float weightSum = w.weights[reach];
    for (int k = -reach; k <= reach; ++k) {
        if (k == 0)
            continue;
        vec4 ck = texture(source, centre + float(k) * sampleStep);
        float weight = w.weights[k + reach] * (1.0 - min(abs(basicNeatLuma(ck.rgb) - l0) * distNormFactor, 1.0));
        sum += weight * ck;
        weightSum += weight;
    }
    return sum / weightSum;
}
