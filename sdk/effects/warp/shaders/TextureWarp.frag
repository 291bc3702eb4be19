#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    vec2 shift;
    mat3 texCoordMatrix;
} ubuf;
layout(binding = 1) uniform sampler2D originSampler;
layout(binding = 2) uniform sampler2D texSampler;

// Where the overlay is white the dodge would divide by zero; it stays finite instead.
const float kLeastDarkness = 1e-3;

void main()
{
    vec4 s = texture(originSampler, (ubuf.texCoordMatrix * vec3(vTexCoord, 1.0)).xy);
    float luma = 0.2126 * s.r + 0.7152 * s.g + 0.0722 * s.b;
    vec3 t = texture(texSampler, vTexCoord - ubuf.shift * luma).rgb;
    vec3 dodged = s.rgb + t * s.rgb / max(1.0 - t, vec3(kLeastDarkness));
    fragColor = vec4(mix(s.rgb, dodged, s.a), s.a);
}
