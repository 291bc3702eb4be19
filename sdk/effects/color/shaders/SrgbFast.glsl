// The sRGB transfer function of IEC 61966-2-1 and its inverse for colours clamped to [0, 1], their
// powers replaced by Chebyshev fits evaluated over [-1, 1] (absolute error below 1e-5 decoding and
// 3.4e-4 encoding, a tenth of an 8-bit step): on llvmpipe a power costs several times as much as a
// square root, and a square root as much as a dozen multiply-adds.
vec3 srgbDecode(vec3 c)
{
    vec3 v = clamp(c, 0.0, 1.0);
    // ((v + 0.055) / 1.055)^2.4 over [0.04045, 1].
    vec3 t = v * 2.084310293 - 1.084310412;
    vec3 p = t * -0.000575181388 + 0.00142183027;
    p = p * t - 0.00367375556;
    p = p * t + 0.0300854575;
    p = p * t + 0.272576869;
    p = p * t + 0.466921061;
    p = p * t + 0.233240902;
    return mix(p, v * (1.0 / 12.92), lessThanEqual(v, vec3(0.04045)));
}

vec3 srgbEncode(vec3 c)
{
    vec3 v = clamp(c, 0.0, 1.0);
    // 1.055 * s^(5 / 6) - 0.055 for s = sqrt(v) over [sqrt(0.0031308), 1].
    vec3 t = sqrt(v) * 2.11853981 - 1.11853981;
    vec3 p = t * -0.00646240683 + 0.00931697991;
    p = p * t - 0.00298034097;
    p = p * t + 0.00816175062;
    p = p * t - 0.0347689614;
    p = p * t + 0.462109894;
    p = p * t + 0.564581096;
    return mix(p, v * 12.92, lessThanEqual(v, vec3(0.0031308)));
}
