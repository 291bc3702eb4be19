#version 450

layout(location = 0) in vec3 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 modelView;
    mat4 proj;
    mat4 clipSpaceCorrection;
    float amplitude;
    float pointSize;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    // A vertex stage has no derivatives: this reads level 0.
    vec4 colour = texture(texSampler, texCoord);
    float brightness = 0.30000001192092896 * colour.r + 0.6000000238418579 * colour.g + 0.10000000149011612 * colour.b;
    vTexCoord = texCoord;
    gl_Position = ubuf.clipSpaceCorrection * ubuf.proj * ubuf.modelView * vec4(pos.xy, brightness * ubuf.amplitude, 1.0);
    gl_PointSize = ubuf.pointSize;
}
