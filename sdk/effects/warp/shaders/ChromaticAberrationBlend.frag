#version 450
#include "ChromaticBlend.glsl"

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    vec2 blendingMode;
    float grayscale;
    mat3 texCoordMatrix;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D caSampler;

void main()
{
    vec4 d = texture(caSampler, vTexCoord) * 2.0 - 1.0;
    vec4 o = texture(texSampler, (ubuf.texCoordMatrix * vec3(vTexCoord, 1.0)).xy);
    fragColor = chromaticBlend(o, d, ubuf.blendingMode, ubuf.grayscale);
}
