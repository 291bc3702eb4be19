#version 450

// 0 where the pixel lies inside the central ellipse and moved less than 0.1 (RGB distance)
// between every two of the eight frames, oldest first; 1 elsewhere.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 samplerStep;
} u;

layout(binding = 1) uniform sampler2D sampler0;
layout(binding = 2) uniform sampler2D sampler1;
layout(binding = 3) uniform sampler2D sampler2;
layout(binding = 4) uniform sampler2D sampler3;
layout(binding = 5) uniform sampler2D sampler4;
layout(binding = 6) uniform sampler2D sampler5;
layout(binding = 7) uniform sampler2D sampler6;
layout(binding = 8) uniform sampler2D sampler7;

void main()
{
    vec3 c[8];
    c[0] = texture(sampler0, vTexCoord).rgb;
    c[1] = texture(sampler1, vTexCoord).rgb;
    c[2] = texture(sampler2, vTexCoord).rgb;
    c[3] = texture(sampler3, vTexCoord).rgb;
    c[4] = texture(sampler4, vTexCoord).rgb;
    c[5] = texture(sampler5, vTexCoord).rgb;
    c[6] = texture(sampler6, vTexCoord).rgb;
    c[7] = texture(sampler7, vTexCoord).rgb;
    vec2 fromCentre = vTexCoord - 0.5;
    bool still = dot(fromCentre, fromCentre) < 0.0625;
    for (int k = 0; k < 7; ++k)
        still = still && distance(c[k], c[k + 1]) < 0.1;
    fragColor = vec4(still ? 0.0 : 1.0);
}
