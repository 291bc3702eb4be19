// The tone pass of the image adjustment, after the sRGB transfer functions and ImageAdjustCommon.glsl.
// A stage that includes it sets kHdr for a half-float output and kSteps, the steps it takes:
// 1 highlights, 2 shadows, 4 brightness, 8 exposure, 16 blackpoint. llvmpipe runs both sides of
// every branch, so a step left out of the stage costs nothing.
layout(location = 0) in vec2 vTexCoord;
// The sliders in the order of the uniform block, then the exposure's power worked out once.
layout(location = 1) in vec4 vUniforms[4];
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;

struct Adjustment
{
    float exposure;
    float highlight;
    float shadow;
    float brightness;
    float blackpoint;
    float exposurePower;
};
Adjustment u;

vec3 toneBlend(vec3 rgb, float beta)
{
    return vec3((1.0 - beta) * max(rgb.r, max(rgb.g, rgb.b)) + beta * gray(rgb));
}

vec3 weightCurve(vec3 i)
{
    const float f = pow(0.5, 2.5);
    vec3 x = pow(max(i, 0.0), vec3(1.0 + 9.0 * f));
    return x * ((1.0 - f) + f * x * (3.0 - 2.0 * x));
}

vec3 highlightContrast(vec3 rgb, float h)
{
    float a = 0.55 + 0.45 * exp(-h * h / 0.75);
    float p = 3.0 - 2.0 * a;
    vec3 yiq = rgbToYiq(rgb);
    yiq.x = pow(clamp(yiq.x, 0.0, 1.0), p);
    vec3 d = clamp(yiqToRgb(yiq), 0.0, 1.0);
    vec3 powered = clamp(pow(max(rgb, 0.0), vec3(p)), 0.0, 1.0);
    float w = 0.5 + 0.5 * h * h;
    return clamp(powered * w + d * (1.0 - w), 0.0, 1.0);
}

bool overWhite(vec3 rgb)
{
    return kHdr && any(greaterThan(rgb, vec3(1.0)));
}

vec3 highlights(vec3 rgb, float h)
{
    vec3 weight = weightCurve(toneBlend(rgb, 0.9));
    vec3 result;
    if (h >= 0.0) {
        result = rgb + (ga3(rgb, h) - rgb) * weight;
    } else {
        vec3 target = clamp(rgb * (1.0 + 0.3 * h), 0.0, 1.0);
        result = rgb + (target - rgb) * weight * exp(2.0 * (gray(rgb) - rgb));
        result = mix(result, highlightContrast(rgb, h), clamp((rgb - 0.4) * 0.45 / 0.4, 0.0, 1.0));
    }
    return clamp(overWhite(rgb) ? rgb : result, 0.0, 1.0);
}

vec3 shadows(vec3 rgb, float s)
{
    if (s > 0.0)
        s *= 0.6;
    vec3 weight = weightCurve(1.0 - toneBlend(rgb, 0.1));
    vec3 result;
    if (s > 0.0)
        result = rgb + (ga3(rgb, 2.0 * s) - rgb) * weight * exp(1.5 * (rgb - gray(rgb)));
    else
        result = rgb + (clamp(rgb + (1.0 - rgb) * s * 0.05, 0.0, 1.0) - rgb) * weight;
    return clamp(overWhite(rgb) ? rgb : result, 0.0, 1.0);
}

vec3 brightness(vec3 rgb, float p)
{
    if (p >= 0.0) {
        vec3 m = clamp(1.0 - rgb, 0.0, 1.0);
        return clamp(1.0 - pow(m, vec3(p + 1.0)) + 0.85 * m * p * (1.0 - m * m) / ((p + 1.0) * (p + 1.0)), 0.0, 1.0);
    }
    float q = 1.0 - p;
    float g = gray(rgb);
    return clamp(0.8 * pow(max(rgb, 0.0), vec3(q)) + 0.2 * rgb * pow(max(g, 0.0), q) / (g + 0.001), 0.0, 1.0);
}

// power is exp(1.3 * e).
vec3 exposure(vec3 rgb, float e, float power)
{
    return clamp(e <= 0.0 ? rgb * (1.0 + 0.6 * e) : ga3WithPower(rgb, power), 0.0, 1.0);
}

// Half-float colours are brought into the curves' range by a tenth and back.
void main()
{
    u = Adjustment(
        vUniforms[0].x, vUniforms[0].y, vUniforms[0].z, vUniforms[0].w, vUniforms[1].x, vUniforms[1].y);
    vec4 c = texture(texSampler, vTexCoord);
    float scale = kHdr ? 10.0 : 1.0;
    // Straight colour, premultiplied once at the end.
    vec3 a = clamp(srgbDecode(clamp(c.rgb * (1.0 / max(c.a, 0.001)) / scale, 0.0, 1.0)), 0.0, 1.0);
    if ((kSteps & 1) != 0) {
        float boost = kHdr ? (u.highlight <= 0.0 ? 2.5 : 10.0) : 1.0;
        a = highlights(a * scale, u.highlight * boost) / scale;
    }
    if ((kSteps & 2) != 0)
        a = shadows(a * scale, u.shadow) / scale;
    if ((kSteps & 4) != 0)
        a = brightness(a * scale, u.brightness) / scale;
    if ((kSteps & 8) != 0)
        a = exposure(a, u.exposure, u.exposurePower);
    if ((kSteps & 16) != 0) {
        vec3 scaled = a * scale;
        a = clamp(scaled - (1.0 - scaled) * u.blackpoint * 0.055, 0.0, 1.0) / scale;
    }
    fragColor = vec4(clamp(srgbEncode(clamp(a, 0.0, 1.0)), 0.0, 1.0) * scale * c.a, c.a);
}
