#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat3 texCoordMatrix;
    float intensity;
    float texScaleInv;
    float rgbGain;
} u;
layout(binding = 1) uniform sampler2D originSampler;
layout(binding = 2) uniform sampler2D texSampler;

// The texture's deviation from mid-grey is added; transparent pixels stay untouched.
void main()
{
    vec4 s = texture(originSampler, (u.texCoordMatrix * vec3(vTexCoord, 1.0)).xy);
    vec3 t = texture(texSampler, vTexCoord * u.texScaleInv).rgb;
    vec3 d = (t * 0.4 - 0.2) * 4.0;
    vec3 c = s.rgb + d * u.intensity * u.rgbGain;
    fragColor = vec4(mix(s.rgb, c, s.a), s.a);
}
