#version 450

layout(location = 0) in vec2 vPos;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 mvp;
    vec2 gradientStartPt;
    vec2 gradientDir;
    float rgbGain;
} u;
layout(binding = 1) uniform sampler2D gradientTexSampler;

void main()
{
    // The position along the gradient: 0 at its start, 1 at its end.
    float p = dot(vPos - u.gradientStartPt, u.gradientDir) / dot(u.gradientDir, u.gradientDir);
    vec4 c = texture(gradientTexSampler, vec2(p, 0.0));
    fragColor = vec4(c.rgb * u.rgbGain, c.a);
}
