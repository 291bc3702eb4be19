#version 450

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
    float grey = dot(o, vec4(0.2125999927520752, 0.7152000069618225, 0.07220000028610229, 0.0));
    o = mix(o, vec4(grey, grey, grey, o.a), ubuf.grayscale);
    vec4 c = o + d;
    // "lighten" keeps the smaller value, "darken" the larger.
    vec4 lighten = min(o, c);
    vec4 darken = max(o, c);
    fragColor = mix(mix(c, lighten, ubuf.blendingMode.x), darken, ubuf.blendingMode.y);
}
