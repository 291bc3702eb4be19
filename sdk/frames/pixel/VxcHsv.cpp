#include "VxcHsv.h"

#include <algorithm>
#include <cmath>

namespace {

void store(float* out, float value)
{
    if (out)
        *out = value;
}

// Hue in sixths of the circle; the first channel that holds the maximum decides the sector.
float hueSixths(float r, float g, float b, float max, float delta)
{
    if (max == r) {
        const float h = (g - b) / delta;
        return h < 0 ? h + 6 : h;
    }
    if (max == g)
        return (b - r) / delta + 2;
    return (r - g) / delta + 4;
}

} // namespace

void VxcRgbToHsv(float r, float g, float b, float* hue, float* saturation, float* value)
{
    const float max = std::max({ r, g, b });
    const float min = std::min({ r, g, b });
    const float delta = max - min;
    store(value, max);
    store(saturation, max == 0 ? 0 : delta / max);
    store(hue, max == min ? 0 : hueSixths(r, g, b, max, delta) * 60);
}

void VxcHsvToRgb(float hue, float saturation, float value, float* r, float* g, float* b)
{
    if (saturation == 0) {
        store(r, value);
        store(g, value);
        store(b, value);
        return;
    }
    float h = std::fmod(hue, 360.0f);
    if (h < 0)
        h += 360;
    h /= 60;
    // A tiny negative hue rounds up to 360, which is red again, not the sector past magenta.
    if (h >= 6)
        h = 0;
    // A hue that is not a number picks the last sector.
    const int sector = h >= 0 && h < 6 ? int(h) : 5;
    const float f = h - float(sector);
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * f);
    const float t = value * (1 - saturation * (1 - f));
    const float rgb[6][3] = {
        { value, t, p },
        { q, value, p },
        { p, value, t },
        { p, q, value },
        { t, p, value },
        { value, p, q },
    };
    const float* const out = rgb[sector >= 0 && sector < 5 ? sector : 5];
    store(r, out[0]);
    store(g, out[1]);
    store(b, out[2]);
}
