// The sRGB transfer function of IEC 61966-2-1 and its inverse for colours clamped to [0, 1], with
// their powers replaced by sums of square roots (relative error below 4e-4 decoding, absolute
// error below 0.001 encoding): on llvmpipe a power costs several times as much.
vec3 srgbDecode(vec3 c)
{
    vec3 v = clamp(c, 0.0, 1.0);
    vec3 x = (v + 0.055) / 1.055;
    vec3 s1 = sqrt(x);
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    // x^0.4, fitted for relative error over [0.0405, 1].
    vec3 power = 0.6086920287 * s1 + 0.5648973117 * s2 - 0.1456302773 * s3 - 0.0280329940 * x;
    return mix(x * x * power, v / 12.92, lessThanEqual(v, vec3(0.04045)));
}

vec3 srgbEncode(vec3 c)
{
    vec3 v = clamp(c, 0.0, 1.0);
    vec3 s1 = sqrt(v);
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    vec3 curve = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * v;
    return mix(curve, v * 12.92, lessThanEqual(v, vec3(0.0031308)));
}
