#version 450

// Pixels near the skin colour pulled towards a gamma curve per channel, with their luma contrast
// raised around the skin's.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec3 skinColor;
    float scaleFactor;
    vec3 rgbGamma;
    float enhanceFactor;
    float iwRGB;
    float stepLB;
    float stepUB;
    float ifSmooth;
    float lightGamma;
    float blackLight;
} u;
layout(binding = 1) uniform sampler2D texSampler;

const mat3 kRgbToYiq = mat3(0.299, 0.596, 0.211, 0.587, -0.274, -0.523, 0.114, -0.322, 0.312);
const mat3 kYiqToRgb = mat3(1.0, 1.0, 1.0, 0.956, -0.272, -1.106, 0.621, -0.647, 1.703);

void main()
{
    vec4 texel = texture(texSampler, vTexCoord);
    vec3 rgb = texel.rgb / max(texel.a, 0.001);
    vec3 d = rgb - u.skinColor;
    float m = exp(-0.5 * dot(d, d) / (u.iwRGB * u.iwRGB + 1e-8));
    // smoothstep is undefined for equal edges, which styles without smoothing have.
    if (u.ifSmooth != 0.0)
        m = mix(m, smoothstep(u.stepLB, u.stepUB, m), u.ifSmooth);
    // pow(0, 0) is undefined, and a style of no values has gammas of 0.
    vec3 curved = pow(max(rgb, vec3(1e-6)), u.rgbGamma);
    vec3 t = mix(rgb + (curved - rgb) * m * u.scaleFactor, rgb + (rgb * curved - rgb * rgb) * u.scaleFactor * m,
        u.lightGamma);
    t += t * (u.scaleFactor * u.blackLight) * m;
    t = clamp(t, 0.0, 1.0);
    vec3 yiq = kRgbToYiq * t;
    float skinLuma = dot(u.skinColor, vec3(0.299, 0.587, 0.114));
    yiq.x = clamp(yiq.x + (yiq.x - skinLuma) * 0.3 * u.enhanceFactor, 0.0, 1.0);
    vec3 contrasted = kYiqToRgb * yiq;
    t = clamp(t + (contrasted - t) * m * u.scaleFactor, 0.0, 1.0);
    fragColor = vec4(t * texel.a, texel.a);
}
