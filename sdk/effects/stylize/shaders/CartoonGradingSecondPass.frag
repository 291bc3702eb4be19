#version 450

// The blur down, then the luma banded: to the nearest of lumaThresholdLow + k gradingStep in
// colour, to three grey levels with the chroma nearly gone in grayscale.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float gaussianWeight[7];
    float sampleStep;
    float normFactor;
    float lumaThresholdLow;
    float gradingStep;
    float grayscale;
} u;

layout(binding = 1) uniform sampler2D texSampler;

#include "CartoonEdgeKeeping.glsl"
#include "CartoonGradingBlur.glsl"

void main()
{
    vec4 c = GradingBlur(vec2(0.0, 1.0));
    float y = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    float cu = 0.436 * (c.b - y) / (1.0 - 0.0722);
    float cv = 0.615 * (c.r - y) / (1.0 - 0.2126);
    float low = u.lumaThresholdLow;
    float banded = floor(max(y - low, 0.0) / u.gradingStep + 0.5) * u.gradingStep + low;
    float grey = y < low + 0.4 * (1.0 - low) ? 0.43 : (y < low + 0.75 * (1.0 - low) ? 0.86 : 1.0);
    bool greyMode = u.grayscale >= 0.5;
    y = greyMode ? grey : banded;
    cu *= greyMode ? 0.05 : 1.0;
    cv *= greyMode ? 0.1 : 1.0;
    fragColor = vec4(y + 1.28033 * cv, y - 0.21482 * cu - 0.38059 * cv, y + 2.12798 * cu, c.a);
}
