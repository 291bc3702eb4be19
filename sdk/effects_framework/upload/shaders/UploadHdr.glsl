// HDR video to display light, shared by the HDR upload and drawing stages. A stage that defines
// HDR_PLUS gets the HDR10+ curve and its lookup texture at binding 2.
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
    return (exp((x - 0.55991073) / 0.17883277) + 0.28466892) / 12.0;
}

// The Hable filmic curve.
vec3 hable(vec3 x)
{
    return (x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06) - 0.06666667;
}

// Linear BT.2020 light to BT.709 code values.
vec3 bt2020ToBt709Code(vec3 rgb)
{
    const mat3 bt2020To709 = mat3(1.6605, -0.1246, -0.0182, -0.5876, 1.1329, -0.1006, -0.0728, -0.0083, 1.1187);
    return max(pow(max(bt2020To709 * rgb, 0.0), vec3(1.0 / 2.4)), 0.0);
}

// Tone-mapped pictures look flat without a little more chroma.
vec3 liftSaturation(vec3 rgb)
{
    float y = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
    float cu = dot(rgb, vec3(-0.09991, -0.33609, 0.436)) * 1.25;
    float cv = dot(rgb, vec3(0.615, -0.55861, -0.05639)) * 1.25;
    return vec3(y + 1.28033 * cv, y - 0.21482 * cu - 0.38059 * cv, y + 2.12798 * cu);
}

// Display light with the optional tone map normalised at peak.
vec3 toDisplay(vec3 rgb, float peak)
{
    bool tonemap = uhdrbuf.tonemapToSDR > 0;
    if (tonemap)
        rgb = hable(rgb) / hable(vec3(peak));
    rgb = bt2020ToBt709Code(rgb);
    return tonemap ? liftSaturation(rgb) : rgb;
}

// PQ or HLG code values to display code values; other transfers pass through.
vec3 hdrToDisplay(vec3 rgb)
{
    if (uhdrbuf.transferFunc == 1) {
        rgb = max(pqToLinear(rgb) * 10000.0, 0.0) / uhdrbuf.displayMaxLuminance;
        return toDisplay(rgb, uhdrbuf.masteringMaxLuminance / 100.0);
    }
    if (uhdrbuf.transferFunc == 2) {
        rgb = vec3(hlgToLinear(rgb.r), hlgToLinear(rgb.g), hlgToLinear(rgb.b));
        float luma = dot(rgb, vec3(0.2627, 0.678, 0.0593));
        rgb *= pow(max(luma, 0.0), uhdrbuf.hdrParam1 - 1.0) * 1000.0 / uhdrbuf.displayMaxLuminance;
        return toDisplay(rgb, 10.0);
    }
    return rgb;
}

#ifdef HDR_PLUS
layout(binding = 2) uniform sampler2D texTonemappingLut;

// PQ code values through the HDR10+ curve, which scales every channel by what the lookup table
// makes of the brightest one.
vec3 hdrPlusToDisplay(vec3 code)
{
    vec3 rgb = pqToLinear(code);
    if (uhdrbuf.hdrplusType != 0) {
        vec3 normalized = min(rgb / uhdrbuf.hdrplusNormalizeFactor, 1.0);
        float brightest = max(normalized.r, max(normalized.g, normalized.b));
        if (brightest > 0.0)
            rgb = min(rgb * texture(texTonemappingLut, vec2(brightest, 0.0)).r / brightest, 1.0);
    }
    rgb = max(rgb, 0.0) * 10000.0 / uhdrbuf.displayMaxLuminance * 1000.0
        / max(uhdrbuf.hdrplusNormalizeFactor * 10000.0, uhdrbuf.masteringMaxLuminance);
    bool tonemap = uhdrbuf.tonemapToSDR > 0;
    bool filmic = tonemap && uhdrbuf.hdrplusType == 0;
    float peak = uhdrbuf.masteringMaxLuminance / uhdrbuf.displayMaxLuminance;
    if (filmic)
        rgb = hable(rgb) / hable(vec3(peak));
    else if (tonemap)
        rgb = rgb / peak;
    rgb = bt2020ToBt709Code(rgb);
    return filmic ? liftSaturation(rgb) : rgb;
}
#endif
