// The colour pass of the image adjustment, after the sRGB transfer functions and
// ImageAdjustCommon.glsl. A stage that includes it sets kHdr for a half-float output and kSteps,
// the steps it takes: 1 contrast, 2 saturation, 4 vibrance.
layout(location = 0) in vec2 vTexCoord;
// The sliders and the video mode, in the order of the uniform block.
layout(location = 1) in vec4 vUniforms[4];
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;
// The tempered pivot of BasicImageAdjustPivot.frag, outside video mode.
layout(binding = 2) uniform sampler2D pivotSampler;

vec3 cnl(vec3 x, float k, float pivot)
{
    vec3 s = sqrt(max(x, 0.0));
    vec3 d = s * (1.0 - s);
    vec3 t = sqrt(pivot) * k + (1.0 - k) * s;
    vec3 r = clamp((1.0 - d) * s + d * t, 0.0, 1.0);
    return r * r;
}

vec3 contrast(vec3 rgb, float c, float tempered)
{
    float k = -3.0 * c;
    vec3 yiq = rgbToYiq(rgb);
    yiq.x = clamp(cnl(vec3(yiq.x), k, tempered).x, 0.0, 1.0);
    vec3 lumaPath = clamp(yiqToRgb(yiq), 0.0, 1.0);
    vec3 channelPath = clamp(cnl(rgb, k, tempered), 0.0, 1.0);
    return clamp(mix(channelPath, lumaPath, 0.25), 0.0, 1.0);
}

vec3 saturation(vec3 rgb, float s)
{
    float factor = s < 0.0 ? 1.0 : 0.65;
    float g = (rgb.r + rgb.g + rgb.b) / 3.0;
    return clamp(g + (rgb - g) * max(0.0, 1.0 + s * factor), 0.0, 1.0);
}

vec3 vibrance(vec3 rgb, float v)
{
    vec3 r1 = clamp(rgb, 0.0001, 0.9999);
    vec3 delta = rgb - r1;
    float g = (r1.r + r1.g + r1.b) / 3.0;
    float gi = 1.0 / (g + 0.001);
    float gii = 1.0 / (1.0 - g + 0.001);
    vec3 sat = clamp(max((r1 - g) * gii, (g - r1) * gi), -99999.0, 0.99999);
    float s = max(sat.r, max(sat.g, sat.b));
    float skin = clamp(min(r1.r - r1.g, 2.0 * r1.g - r1.b) * 4.0 * (1.0 - sat.r) * gi, 0.0, 1.0);
    skin = 0.7 * skin + 0.15;
    float tsat = 1.0 - pow(1.0 - s, 1.0 + v);
    float boost = clamp(2.0 * (1.0 - skin) * (tsat / (s + 0.001) - 1.0), -1.0, 99999.0);
    float g2 = (rgb.r + rgb.g + rgb.b) / 3.0;
    return clamp(clamp(rgb, 0.0, 1.0) + (rgb - g2) * boost, 0.0, 1.0) + delta;
}

void main()
{
    float contrastSlider = vUniforms[0].x;
    float saturationSlider = vUniforms[0].y;
    float vibranceSlider = vUniforms[0].z;
    bool videoMode = vUniforms[0].w == 1.0;
    vec4 c = texture(texSampler, vTexCoord);
    float scale = kHdr ? 10.0 : 1.0;
    float pivot = videoMode ? tempering(0.25) : texture(pivotSampler, vec2(0.0)).r;
    // Straight colour, premultiplied once at the end.
    vec3 a = clamp(srgbDecode(clamp(c.rgb * (1.0 / max(c.a, 0.001)) / scale, 0.0, 1.0)), 0.0, 1.0);
    if ((kSteps & 1) != 0)
        a = contrast(a, contrastSlider, pivot);
    if ((kSteps & 2) != 0)
        a = saturation(a, saturationSlider);
    if ((kSteps & 4) != 0)
        a = vibrance(a, vibranceSlider);
    fragColor = vec4(clamp(srgbEncode(clamp(a, 0.0, 1.0)), 0.0, 1.0) * scale * c.a, c.a);
}
