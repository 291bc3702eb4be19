#version 450

#include "MatteUniforms.glsl"

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D maxDiffuseChromTexSampler;

void main()
{
    vec3 c = texture(texSampler, vTexCoord).rgb;
    vec2 estimateCoord = ubuf.topleft != 0 ? vTexCoord : vec2(vTexCoord.x, 1.0 - vTexCoord.y);
    float estimate = texture(maxDiffuseChromTexSampler, estimateCoord).r;
    float sum = c.r + c.g + c.b;
    float highest = max(c.r, max(c.g, c.b));
    float s = sum > 0.0 ? highest / sum : 0.0;
    float diffuse = highest * (1.0 - 3.0 * s) / (s * (1.0 - 3.0 * estimate) + 0.000001);
    // The range an 8-bit frame stores, also in half-float frames: the fill raises it to fractional
    // powers and mixes by it.
    float specular = clamp((sum - diffuse) / 3.0, 0.0, 1.0);
    fragColor = vec4(specular, specular, specular, 1.0);
}
