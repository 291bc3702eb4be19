#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 yuvOffset;
    mat3 matYuvToRgb;
    float rgbGain;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    // One texel holds two pixels: Y0, U, Y1, V.
    vec4 texel = texture(texSampler, vTexCoord);
    float y = fract(gl_FragCoord.x * 0.5) < 0.5 ? texel.r : texel.b;
    vec3 yuv = vec3(y, texel.g, texel.a);
    fragColor = vec4(u.matYuvToRgb * (yuv - u.yuvOffset) * u.rgbGain, 1.0);
}
