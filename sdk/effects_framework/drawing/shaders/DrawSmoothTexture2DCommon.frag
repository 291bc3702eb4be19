#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in float vEdgeOpacity;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat4 mvp;
    vec2 pixelSize;
    float edgeSize;
    float opacity;
    mat3 texMat;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    fragColor = texture(texSampler, vTexCoord) * vEdgeOpacity * u.opacity;
}
