#include "VxFitGlyphMask.h"

#include <algorithm>
#include <cmath>

namespace {

// At least one pixel; sizes no texture could have (or not numbers) stop at a bound the int holds.
int pixelsOf(double length)
{
    const double pixels = std::ceil(length);
    if (!(pixels >= 1))
        return 1;
    return int(std::min(pixels, double(1 << 24)));
}

} // namespace

SVxGlyphMaskFit VxFitGlyphMask(const CVxRectF& rect, float scale, int maximumSize, std::uint8_t border)
{
    const int pw = pixelsOf(scale * rect.width);
    const int ph = pixelsOf(scale * rect.height);
    const int pad = 4 * border;
    int width = pw + pad;
    int height = ph + pad;
    double k = 1.0;
    if (width > maximumSize || height > maximumSize) {
        k = width > maximumSize ? double(maximumSize - pad) / pw : 1.0;
        if (height > maximumSize)
            k = std::min(k, double(maximumSize - pad) / ph);
        width = int(pw * k + 0.5) + pad;
        height = int(ph * k + 0.5) + pad;
    }
    const double fitted = double(scale) * k;
    SVxGlyphMaskFit fit;
    fit.width = width;
    fit.height = height;
    fit.rect = { float(rect.x - 2.0 * border / fitted), float(rect.y - 2.0 * border / fitted), float(width / fitted),
        float(height / fitted) };
    return fit;
}

CVxRectF VxGrowRect(const CVxRectF& rect, float amount)
{
    return { rect.x - amount, rect.y - amount, rect.width + 2 * amount, rect.height + 2 * amount };
}
