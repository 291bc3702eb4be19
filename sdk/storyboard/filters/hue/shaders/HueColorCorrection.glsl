// The hue correction shared by its programs, on straight (not premultiplied) colour: the weight
// of a colour's hue and saturation in the selected ranges, and the corrected colour.
//
// Hues are degrees from -180 to 180 (red at 0); a range is (soft left, hard left, hard right, soft
// right): weight 1 between the hard limits, falling linearly to 0 at the soft ones. Saturations
// are 0 to 1.

vec3 hccRgbToHsv(vec3 c)
{
    float maxC = max(c.r, max(c.g, c.b));
    float minC = min(c.r, min(c.g, c.b));
    float delta = maxC - minC;
    float h = 0.0;
    if (delta > 0.0) {
        if (maxC == c.r)
            h = (c.g - c.b) / delta;
        else if (maxC == c.g)
            h = 2.0 + (c.b - c.r) / delta;
        else
            h = 4.0 + (c.r - c.g) / delta;
        h *= 60.0;
        if (h >= 180.0)
            h -= 360.0;
    }
    float s = maxC > 0.0 ? delta / maxC : 0.0;
    return vec3(h, s, maxC);
}

vec3 hccHsvToRgb(vec3 hsv)
{
    float h = mod(hsv.x, 360.0) / 60.0;
    float c = hsv.z * hsv.y;
    float x = c * (1.0 - abs(mod(h, 2.0) - 1.0));
    vec3 rgb;
    if (h < 1.0)
        rgb = vec3(c, x, 0.0);
    else if (h < 2.0)
        rgb = vec3(x, c, 0.0);
    else if (h < 3.0)
        rgb = vec3(0.0, c, x);
    else if (h < 4.0)
        rgb = vec3(0.0, x, c);
    else if (h < 5.0)
        rgb = vec3(x, 0.0, c);
    else
        rgb = vec3(c, 0.0, x);
    return rgb + vec3(hsv.z - c);
}

float hccRangeWeight(float value, vec4 range)
{
    if (value < range.x || value > range.w)
        return 0.0;
    if (value < range.y)
        return (value - range.x) / max(range.y - range.x, 1e-6);
    if (value > range.z)
        return (range.w - value) / max(range.w - range.z, 1e-6);
    return 1.0;
}

float hccWeight(vec3 rgb, vec4 hueRange, vec4 saturationRange)
{
    vec3 hsv = hccRgbToHsv(rgb);
    return hccRangeWeight(hsv.x, hueRange) * hccRangeWeight(hsv.y, saturationRange);
}

// The hue turned by hueGain degrees, saturation and value scaled by 1 + their gains, then the
// channel gains and offsets.
vec3 hccCorrect(vec3 rgb, float hueGain, float saturationGain, float valueGain, vec3 gains, vec3 offsets)
{
    vec3 hsv = hccRgbToHsv(rgb);
    hsv.x += hueGain;
    hsv.y = clamp(hsv.y * (1.0 + saturationGain), 0.0, 1.0);
    hsv.z = clamp(hsv.z * (1.0 + valueGain), 0.0, 1.0);
    return clamp(hccHsvToRgb(hsv) * gains + offsets, 0.0, 1.0);
}

vec3 hccStraight(vec4 premultiplied)
{
    return premultiplied.a > 0.0 ? premultiplied.rgb / premultiplied.a : vec3(0.0);
}
