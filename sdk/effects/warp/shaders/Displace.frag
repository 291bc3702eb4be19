#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec2 vAlphaTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    float stepU;
    float stepV;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D displaceTexSampler;

void main()
{
    // Red moves across, green along; 0.5 stays put.
    vec2 d = (texture(displaceTexSampler, vAlphaTexCoord).rg - 0.5) * 255.0;
    fragColor = texture(texSampler, vTexCoord + d * vec2(ubuf.stepU, ubuf.stepV));
}
