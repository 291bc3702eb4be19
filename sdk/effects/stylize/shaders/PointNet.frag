#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat3 texCoordMat;
    vec2 unitSize;
    float intensity;
    float rgbGain;
} u;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D resSampler;

const vec3 kLuma = vec3(0.2126, 0.7152, 0.0722);

// A pattern texel shows where its luma reaches the inverted luma of the frame, so bright parts of
// the frame show more of the pattern. Its colour is divided by an alpha held off zero.
void main()
{
    vec4 c = texture(texSampler, (u.texCoordMat * vec3(vTexCoord, 1.0)).xy);
    vec4 r = texture(resSampler, vTexCoord / u.unitSize);
    vec3 pattern = min(r.rgb / max(r.a, 0.001), vec3(1.0));
    float frameLuma = dot(c.rgb, kLuma) * u.intensity;
    vec3 rgb = dot(r.rgb, kLuma) >= 1.0 - frameLuma ? pattern * u.rgbGain : vec3(0.0);
    fragColor = vec4(rgb * c.a, c.a);
}
