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

// ITU-R BT.2100 HLG inverse OETF.
float hlgToLinear(float x)
{
    if (x <= 0.5)
        return x * x / 3.0;
    return (exp((x - 0.5599107) / 0.17883277) + 0.28466892) / 12.0;
}

// The Hable filmic curve.
vec3 hable(vec3 x)
{
    return (x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06) - 0.06666667;
}

// Display light of BT.2020 primaries to BT.709 display code values, with the optional tone map
// normalised at peak and the saturation lift that goes with it.
vec3 toDisplay(vec3 rgb, float peak)
{
    bool tonemap = uhdrbuf.tonemapToSDR > 0;
    if (tonemap)
        rgb = hable(rgb) / hable(vec3(peak));
    const mat3 bt2020To709 = mat3(1.6605, -0.1246, -0.0182, -0.5876, 1.1329, -0.1006, -0.0728, -0.0083, 1.1187);
    rgb = bt2020To709 * rgb;
    rgb = max(pow(max(rgb, 0.0), vec3(1.0 / 2.4)), 0.0);
    if (!tonemap)
        return rgb;
    float y = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
    float cu = dot(rgb, vec3(-0.09991, -0.33609, 0.436)) * 1.25;
    float cv = dot(rgb, vec3(0.615, -0.55861, -0.05639)) * 1.25;
    return vec3(y + 1.28033 * cv, y - 0.21482 * cu - 0.38059 * cv, y + 2.12798 * cu);
}

void main()
{
    vec4 color = texture(texSampler, vTexCoord);
    vec3 rgb = color.rgb;
    if (uhdrbuf.transferFunc == 2) {
        rgb = vec3(hlgToLinear(rgb.r), hlgToLinear(rgb.g), hlgToLinear(rgb.b));
        float luma = dot(rgb, vec3(0.2627, 0.678, 0.0593));
        rgb *= pow(max(luma, 0.0), uhdrbuf.hdrParam1 - 1.0) * 1000.0 / uhdrbuf.displayMaxLuminance;
        rgb = toDisplay(rgb, 10.0);
    } else if (uhdrbuf.transferFunc == 1) {
        rgb = max(pqToLinear(rgb) * 10000.0, 0.0) / uhdrbuf.displayMaxLuminance;
        rgb = toDisplay(rgb, uhdrbuf.masteringMaxLuminance / 100.0);
    }
    fragColor = vec4(rgb, color.a) * u.opacity;
}
