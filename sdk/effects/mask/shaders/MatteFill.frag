#version 430

#include "MatteUniforms.glsl"

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D specularTexSampler;

float specularAt(vec2 coord)
{
    vec2 at = ubuf.topleft != 0 ? coord : vec2(coord.x, 1.0 - coord.y);
    return max(texture(specularTexSampler, at).r, 0.0);
}

// What the taps gather: the darker neighbours close to the pixel's length (first) and, while none
// is, the farther ones (second).
struct SFill {
    vec4 s1;
    vec4 s2;
    float w1;
    float w2;
    float minLen;
    int minIndex;
};

// One tap at the offset (in fill radii) from the pixel; the taps go in order, since the second sum
// takes a tap only while no earlier one entered the first. Written out one by one rather than as a
// constant array, which the oldest dialects lack.
void tap(int i, vec2 k, vec4 o, float oLen, inout SFill fill)
{
    vec2 p = vTexCoord + vec2(ubuf.texUFillRadius, ubuf.texVFillRadius) * k;
    vec4 q = texture(texSampler, p);
    float len = length(q.rgb);
    if (len >= oLen)
        return;
    vec4 d = q - o;
    float w = specularAt(p);
    if (oLen - len < 0.382 * oLen) {
        w = exp(-pow(w, 0.382));
        fill.s1 += d * w;
        fill.w1 += w;
        if (len < fill.minLen) {
            fill.minLen = len;
            fill.minIndex = i;
        }
    } else if (fill.minIndex == -1 && oLen - len < 0.618 * oLen) {
        w = exp(-pow(w, 0.618));
        fill.s2 += d * w;
        fill.w2 += w;
    }
}

void main()
{
    vec4 o = texture(texSampler, vTexCoord);
    float oLen = length(vec4(o.rgb, 1.0));
    float sp = specularAt(vTexCoord);
    float oW = 1.0 - exp(-pow(sp, 0.382));
    SFill fill = SFill(vec4(0.0), vec4(0.0), 0.0, 0.0, oLen, -1);
    tap(0, vec2(-0.874264, 0.896054), o, oLen, fill);
    tap(1, vec2(-0.38217768, -0.83874), o, oLen, fill);
    tap(2, vec2(0.3826729, 0.219824), o, oLen, fill);
    tap(3, vec2(0.984802, -0.98706), o, oLen, fill);
    tap(4, vec2(-0.65386, 0.115208), o, oLen, fill);
    tap(5, vec2(0.38292682, 0.97113), o, oLen, fill);
    tap(6, vec2(0.998292, -0.231116), o, oLen, fill);
    tap(7, vec2(0.28898, -0.38268834), o, oLen, fill);
    tap(8, vec2(-0.279274, 0.3827384), o, oLen, fill);
    tap(9, vec2(0.869258, 0.636342), o, oLen, fill);
    tap(10, vec2(-0.949034, -0.38268957), o, oLen, fill);
    tap(11, vec2(-0.224952, -0.265542), o, oLen, fill);
    tap(12, vec2(0.38214085, -0.967833), o, oLen, fill);
    tap(13, vec2(0.00723195, -0.963134), o, oLen, fill);
    tap(14, vec2(-0.3823315, 0.980224), o, oLen, fill);
    tap(15, vec2(0.163854, 0.3829038), o, oLen, fill);
    tap(16, vec2(-0.156896, 0.159582), o, oLen, fill);
    float rw = 1.26 / pow(ubuf.fillRadius - 2.8, 0.28);
    vec4 d = min(fill.s1 / (fill.w1 + 0.000001), vec4(0.0));
    if (fill.minIndex == -1) {
        rw = 0.2;
        d = min(fill.s2 / (fill.w2 + 0.000001), vec4(0.0));
    }
    vec4 f = o + d * (oW + rw) * ubuf.intensity;
    fragColor = mix(o, f, pow(sp, 0.382));
}
