#version 450

// The noise layer: a hash of the pixel's colour, place and the time decides whether noise applies
// (alpha, the input's where it does) and its value per channel around mid grey. The block
// (noiseGain, intensity; density, currentTime) arrives as inputs from the vertex stage.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec4 vUniforms[4];
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;

float Hash3(vec3 x)
{
    return fract(sin(mod(dot(mod(x, 10.25), vec3(12.9898, 78.233, 45.678)), 3.14)) * 8.5453);
}

float Hash1(float x)
{
    return fract(sin(mod(mod(x, 10.25) * 78.2338, 3.14)) * 8.5453);
}

void main()
{
    vec4 s = texture(texSampler, vTexCoord);
    vec3 seed = s.rgb * (vTexCoord.x * vTexCoord.y) * vUniforms[1].y;
    float apply = Hash3(seed) >= 1.0 - vUniforms[1].x ? 1.0 : 0.0;
    vec3 n = vec3(Hash1(seed.r), Hash1(seed.g), Hash1(seed.b)) + vUniforms[0].xyz;
    n = ((n * 2.0 - 1.0) * vUniforms[0].w + 1.0) * 0.5;
    fragColor = vec4(mix(vec3(0.5), n, apply), apply * s.a);
}
