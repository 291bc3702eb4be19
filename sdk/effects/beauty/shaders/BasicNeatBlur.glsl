// One axis of the basic neat blur: kTaps Gaussian taps a step apart, each outer tap weighed down by
// its luma difference to the centre (none at a difference of 1 / distNormFactor), over all four
// channels. The weights and the pass's values come from the vertex stage (BasicNeatWeights.glsl):
// llvmpipe reads a fragment stage's uniforms at a gather each. Needs kTaps defined before.
layout(location = 1) in float vWeights[kTaps];
// sampleStep, distNormFactor, intensity.
layout(location = 8) in vec4 vPass;

float basicNeatLuma(vec3 v)
{
    return dot(v, vec3(0.2126, 0.7152, 0.0722));
}

vec4 basicNeatTap(sampler2D source, vec2 at, float weight, float l0, inout float weightSum)
{
    vec4 c = texture(source, at);
    float w = weight * (1.0 - min(abs(basicNeatLuma(c.rgb) - l0) * vPass.z, 1.0));
    weightSum += w;
    return w * c;
}

vec4 basicNeatBlur(sampler2D source, vec2 centre)
{
    const int reach = (kTaps - 1) / 2;
    vec4 c0 = texture(source, centre);
    float l0 = basicNeatLuma(c0.rgb);
    vec4 sum = c0 * vWeights[reach];
    float weightSum = vWeights[reach];
    for (int k = 1; k <= reach; ++k) {
        sum += basicNeatTap(source, centre - float(k) * vPass.xy, vWeights[reach - k], l0, weightSum);
        sum += basicNeatTap(source, centre + float(k) * vPass.xy, vWeights[reach + k], l0, weightSum);
    }
    return sum / weightSum;
}
