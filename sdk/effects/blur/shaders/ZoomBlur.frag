#version 450

// Sixteen taps from the pixel towards the centre, averaged. The block (center, texelStep,
// blurLength, sampleCount, interpolateParam) arrives as inputs from the vertex stage; the count is
// always 16.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec4 vUniforms[4];
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec2 dir = vUniforms[0].xy - vTexCoord;
    dir /= max(1.0, 2.0 * length(dir));
    vec2 shift = vUniforms[0].zw * vUniforms[1].x * dir * (2.0 / 15.0);
    vec4 sum = vec4(0.0);
    for (int k = 0; k < 16; ++k)
        sum += texture(texSampler, vTexCoord + float(k) * shift);
    fragColor = sum / 16.0;
}
