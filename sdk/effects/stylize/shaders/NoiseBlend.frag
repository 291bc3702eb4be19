#version 450

// The noise layer (at the quad's coordinates) added to the input (turned by texCoordMatrix where
// its rows run the other way).
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat3 texCoordMatrix;
    float grayscale;
} u;

layout(binding = 1) uniform sampler2D originSampler;
layout(binding = 2) uniform sampler2D noiseSampler;

#include "NoiseBlendCommon.glsl"

void main()
{
    vec4 s = texture(originSampler, (u.texCoordMatrix * vec3(vTexCoord, 1.0)).xy);
    fragColor = AddNoise(s, texture(noiseSampler, vTexCoord), u.grayscale);
}
