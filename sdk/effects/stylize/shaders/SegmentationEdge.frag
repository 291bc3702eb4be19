#version 450

// The blurred mask, ten times over so that the halo reaches full strength close to the subject,
// painted only where the frame is transparent. Not clamped: half-float outputs keep the excess.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 color;
} u;
layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D blurSampler;

void main()
{
    float outside = 1.0 - smoothstep(0.0, 1.0, texture(texSampler, vTexCoord).a);
    float halo = texture(blurSampler, vTexCoord).r * outside * 10.0;
    fragColor = vec4(u.color * halo, halo);
}
