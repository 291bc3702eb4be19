#include "VxGlyphColorShift.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kShiftThreshold = 0.1f;

struct SHsv {
    float hue;
    float saturation;
    float value;
};

SHsv toHsv(const SVxColor& c)
{
    const float high = std::max({ c.red, c.green, c.blue });
    const float low = std::min({ c.red, c.green, c.blue });
    const float range = high - low;
    SHsv hsv { 0, high > 0 ? range / high : 0, high };
    if (!(range > 0))
        return hsv;
    if (high == c.red)
        hsv.hue = 60 * std::fmod((c.green - c.blue) / range + 6, 6.0f);
    else if (high == c.green)
        hsv.hue = 60 * ((c.blue - c.red) / range + 2);
    else
        hsv.hue = 60 * ((c.red - c.green) / range + 4);
    return hsv;
}

SVxColor fromHsv(SHsv hsv, float alpha)
{
    float hue = std::fmod(hsv.hue, 360.0f);
    if (hue < 0)
        hue += 360;
    const float v = hsv.value;
    const float s = hsv.saturation;
    float red = v;
    float green = v;
    float blue = v;
    if (s != 0) {
        const float sector = hue / 60;
        const int index = std::min(int(sector), 5);
        const float f = sector - float(index);
        const float p = v * (1 - s);
        const float q = v * (1 - s * f);
        const float t = v * (1 - s * (1 - f));
        const float rgb[6][3] = { { v, t, p }, { q, v, p }, { p, v, t }, { p, q, v }, { t, p, v }, { v, p, q } };
        red = rgb[index][0];
        green = rgb[index][1];
        blue = rgb[index][2];
    }
    return { std::clamp(red, 0.0f, 1.0f), std::clamp(green, 0.0f, 1.0f), std::clamp(blue, 0.0f, 1.0f), alpha };
}

} // namespace

SVxHsvDelta HsvDifference(const SVxColor& a, const SVxColor& b)
{
    const SHsv x = toHsv(a);
    const SHsv y = toHsv(b);
    return { x.hue - y.hue, x.saturation - y.saturation, x.value - y.value };
}

SVxColor ShiftColorHsv(const SVxColor& color, const SVxHsvDelta& delta)
{
    const SHsv hsv = toHsv(color);
    return fromHsv({ hsv.hue + delta.hue, hsv.saturation + delta.saturation, hsv.value + delta.value }, color.alpha);
}

void ShiftLayerColors(SVxTextLayer& layer, const SVxHsvDelta& delta)
{
    if (!layer.fixedColor) {
        layer.color = ShiftColorHsv(layer.color, delta);
        for (SVxGradientStop& stop : layer.gradientStops)
            stop.color = ShiftColorHsv(stop.color, delta);
    }
    if (!layer.fixedSecondaryColor)
        layer.secondaryColor = ShiftColorHsv(layer.secondaryColor, delta);
}

const SVxColor* FindGlyphColorOverride(const SVxGlyphKey& key, const SVxGlyphColorOverrides* overrides,
    const CVxTextLayerDesc& layers, const SVxTextLayer& layer)
{
    if (!overrides)
        return nullptr;
    const bool secondary = layer.useSecondaryColor;
    const auto& perGlyph = secondary ? overrides->secondaryColors : overrides->textColors;
    const auto own = perGlyph.find(key);
    if (own != perGlyph.end())
        return &own->second;
    const bool captionWide = secondary ? overrides->hasSecondaryColor : overrides->hasTextColor;
    if (captionWide || (layers.derivedFromStyle() & 1))
        return secondary ? &overrides->secondaryColor : &overrides->textColor;
    return nullptr;
}

bool ShiftedGlyphLayer(const SVxGlyphKey& key, const SVxGlyphColorOverrides* overrides, const CVxTextLayerDesc& layers,
    const SVxTextLayer& layer, SVxTextLayer& shifted)
{
    if (!layers.adjustColor())
        return false;
    const SVxColor* color = FindGlyphColorOverride(key, overrides, layers, layer);
    if (!color)
        return false;
    const SVxHsvDelta delta = HsvDifference(*color, layers.baseColor());
    if (std::fabs(delta.hue) < kShiftThreshold && std::fabs(delta.saturation) < kShiftThreshold
        && std::fabs(delta.value) < kShiftThreshold)
        return false;
    shifted = layer;
    ShiftLayerColors(shifted, delta);
    return true;
}
