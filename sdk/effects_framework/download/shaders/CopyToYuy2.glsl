// The packing of two pixels per texel (Y0, U, Y1, V) shared by the download stages. A stage that
// defines HDR_ENCODE packs the colour its output transfer wants (uhdrbuf at binding 1); one that
// defines TEN_BIT_CODES writes whole 10-bit codes.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec4 coeffY;
    vec4 coeffU;
    vec4 coeffV;
    float sPerHalfTexel;
    float scaleFactor;
    float scaleOffset;
} u;

#ifdef HDR_ENCODE
layout(std140, binding = 1) uniform uhdrbuf
{
    int transferFunc;
    float displayMaxLuminance;
} h;
layout(binding = 2) uniform sampler2D texSampler;

// BT.709 to BT.2020 primaries (ITU-R BT.2087), columns.
const mat3 kBt709To2020 = mat3(0.6274, 0.0691, 0.0164, 0.3293, 0.9195, 0.0880, 0.0433, 0.0114, 0.8956);

float hlgOetf(float x)
{
    if (x <= 1.0 / 12.0)
        return sqrt(3.0 * x);
    return 0.17883277 * log(12.0 * x - 0.28466892) + 0.55991073;
}

vec3 pqInverseEotf(vec3 y)
{
    const float m1 = 0.1593017578125;
    const float m2 = 78.84375;
    const float c1 = 0.8359375;
    const float c2 = 18.8515625;
    const float c3 = 18.6875;
    vec3 p = pow(max(y, 0.0), vec3(m1));
    return pow((c1 + c2 * p) / (1.0 + c3 * p), vec3(m2));
}

vec3 hable(vec3 x)
{
    return (x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06) - 0.06666667;
}

// A half-float picture's colour as the output transfer wants it: HLG or PQ signals of BT.2020
// primaries, or SDR through the filmic tone map.
vec3 encode(vec3 color)
{
    vec3 linear = pow(max(color, 0.0), vec3(2.4));
    if (h.transferFunc == 2) {
        vec3 scene = kBt709To2020 * (linear * 100.0) / 1000.0;
        float luma = dot(scene, vec3(0.2627, 0.678, 0.0593));
        // The inverse of the HLG system gamma 1.2; black stays black.
        scene *= luma > 0.0 ? pow(luma, -1.0 / 6.0) : 0.0;
        return clamp(vec3(hlgOetf(scene.r), hlgOetf(scene.g), hlgOetf(scene.b)), 0.0, 1.0);
    }
    if (h.transferFunc == 1)
        return clamp(pqInverseEotf(kBt709To2020 * (linear * 100.0) / 10000.0), 0.0, 1.0);
    vec3 rgb = pow(max(hable(linear) / hable(vec3(10.0)), 0.0), vec3(1.0 / 2.4));
    float y = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
    float cu = dot(rgb, vec3(-0.09991, -0.33609, 0.436)) * 1.25;
    float cv = dot(rgb, vec3(0.615, -0.55861, -0.05639)) * 1.25;
    return vec3(y + 1.28033 * cv, y - 0.21482 * cu - 0.38059 * cv, y + 2.12798 * cu);
}
#else
layout(binding = 1) uniform sampler2D texSampler;

vec3 encode(vec3 color)
{
    return color;
}
#endif

// Chroma comes from the left pixel. Each value v goes out as (v * 1023 + scaleOffset) *
// scaleFactor: v itself for 8-bit targets, the 10-bit code in the 16-bit targets. The codes are
// rounded here: a half-float target would otherwise keep whatever its conversion makes of the
// fraction, which differs between GPUs.
void main()
{
    vec4 left = vec4(encode(texture(texSampler, vTexCoord - vec2(u.sPerHalfTexel, 0.0)).rgb), 1.0);
    vec4 right = vec4(encode(texture(texSampler, vTexCoord + vec2(u.sPerHalfTexel, 0.0)).rgb), 1.0);
    vec4 yuyv = vec4(dot(left, u.coeffY), dot(left, u.coeffU), dot(right, u.coeffY), dot(left, u.coeffV));
    vec4 codes = clamp(yuyv, 0.0, 1.0) * 1023.0;
#ifdef TEN_BIT_CODES
    codes = floor(codes + 0.5);
#endif
    fragColor = (codes + u.scaleOffset) * u.scaleFactor;
}
