// The sRGB transfer function of IEC 61966-2-1 and its inverse for colours clamped to [0, 1], their
// powers replaced by Chebyshev fits evaluated over [-1, 1] (absolute error below 1.1e-6 decoding
// and 4.2e-5 encoding): on llvmpipe a power costs several times as much as a square root, and a
// square root as much as a dozen multiply-adds.
vec3 srgbDecode(vec3 c)
{
    vec3 v = clamp(c, 0.0, 1.0);
    // ((v + 0.055) / 1.055)^2.4 over [0.04045, 1].
    vec3 t = v * 2.084310293 - 1.084310412;
    vec3 p = t * -0.000172968008 + 0.000323982735;
    p = p * t - 0.000277183106;
    p = p * t + 0.000862595218;
    p = p * t - 0.0038193909;
    p = p * t + 0.0303595159;
    p = p * t + 0.272594452;
    p = p * t + 0.466887861;
    p = p * t + 0.233240902;
    return mix(p, v * (1.0 / 12.92), lessThanEqual(v, vec3(0.04045)));
}

vec3 srgbEncode(vec3 c)
{
    vec3 v = clamp(c, 0.0, 1.0);
    // 1.055 * s^(5 / 6) - 0.055 for s = sqrt(v) over [sqrt(0.0031308), 1].
    vec3 t = sqrt(v) * 2.11853981 - 1.11853981;
    vec3 p = t * 0.00502178911 - 0.00647762232;
    p = p * t - 0.004056504;
    p = p * t + 0.00479227351;
    p = p * t + 0.00553070707;
    p = p * t - 0.00863036513;
    p = p * t + 0.0116545958;
    p = p * t - 0.0340096802;
    p = p * t + 0.461605728;
    p = p * t + 0.564573348;
    return mix(p, v * 12.92, lessThanEqual(v, vec3(0.0031308)));
}
