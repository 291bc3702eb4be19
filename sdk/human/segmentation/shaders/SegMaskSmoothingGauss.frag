#version 450

#include "SegMaskSmoothingStep.glsl"

// Seven taps of a Gaussian of sigma 1.5 along sampleStep, the weights built incrementally.
void main()
{
    float weight = 0.26596152782440185546875;
    float ratio = 0.8007373809814453125;
    float sum = weight * at(vec2(0.0));
    float total = weight;
    for (int k = 1; k <= 3; ++k) {
        weight *= ratio;
        ratio *= 0.8007373809814453125 * 0.8007373809814453125;
        sum += weight * (at(vec2(float(k))) + at(vec2(float(-k))));
        total += 2.0 * weight;
    }
    fragColor = vec4(sum / total);
}
