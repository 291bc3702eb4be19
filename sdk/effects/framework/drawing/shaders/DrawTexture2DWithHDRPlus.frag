#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat4 mvp;
    float opacity;
} u;
layout(std140, binding = 1) uniform UniformBlock1
{
    int transferFunc;
    float masteringMaxLuminance;
    float displayMaxLuminance;
    float hdrParam1;
    float hdrParam2;
    int tonemapToSDR;
    int hdrplusType;
    float hdrplusNormalizeFactor;
} uhdrbuf;
layout(binding = 2) uniform sampler2D texTonemappingLut;
layout(binding = 3) uniform sampler2D texSampler;

// SMPTE ST 2084 EOTF: PQ code values to linear light, 1 being 10000 cd/m2.
vec3 pqToLinear(vec3 code)
{
    const float m1 = 0.1593017578125;
    const float m2 = 78.84375;
    const float c1 = 0.8359375;
    const float c2 = 18.8515625;
    const float c3 = 18.6875;
    vec3 p = pow(clamp(code, 0.0, 1.0), vec3(1.0 / m2));
    return pow(max(p - c1, 0.0) / max(c2 - c3 * p, 1e-11), vec3(1.0 / m1));
}

// The Hable filmic curve.
vec3 hable(vec3 x)
{
    return (x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06) - 0.06666667;
}

// The HDR10+ curve scales every channel by what the lookup table makes of the brightest one.
vec3 applyHdrPlusCurve(vec3 linear)
{
    vec3 normalized = min(linear / uhdrbuf.hdrplusNormalizeFactor, 1.0);
    float brightest = max(normalized.r, max(normalized.g, normalized.b));
    if (brightest <= 0.0)
        return linear;
    float mapped = texture(texTonemappingLut, vec2(brightest, 0.0)).r;
    return min(linear * mapped / brightest, 1.0);
}

void main()
{
    vec4 color = texture(texSampler, vTexCoord);
    vec3 rgb = pqToLinear(color.rgb);
    if (uhdrbuf.hdrplusType != 0)
        rgb = applyHdrPlusCurve(rgb);
    rgb = max(rgb, 0.0) * 10000.0 / uhdrbuf.displayMaxLuminance * 1000.0
        / max(uhdrbuf.hdrplusNormalizeFactor * 10000.0, uhdrbuf.masteringMaxLuminance);
    bool tonemap = uhdrbuf.tonemapToSDR > 0;
    float peak = uhdrbuf.masteringMaxLuminance / uhdrbuf.displayMaxLuminance;
    if (tonemap && uhdrbuf.hdrplusType == 0)
        rgb = hable(rgb) / hable(vec3(peak));
    else if (tonemap)
        rgb = rgb / peak;
    const mat3 bt2020To709 = mat3(1.6605, -0.1246, -0.0182, -0.5876, 1.1329, -0.1006, -0.0728, -0.0083, 1.1187);
    rgb = bt2020To709 * rgb;
    rgb = max(pow(max(rgb, 0.0), vec3(1.0 / 2.4)), 0.0);
    if (tonemap && uhdrbuf.hdrplusType == 0) {
        float y = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
        float cu = dot(rgb, vec3(-0.09991, -0.33609, 0.436)) * 1.25;
        float cv = dot(rgb, vec3(0.615, -0.55861, -0.05639)) * 1.25;
        rgb = vec3(y + 1.28033 * cv, y - 0.21482 * cu - 0.38059 * cv, y + 2.12798 * cu);
    }
    fragColor = vec4(rgb, color.a) * u.opacity;
}
