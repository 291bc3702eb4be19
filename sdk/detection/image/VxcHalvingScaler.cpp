/*
 * Shrinks a picture by repeated halving, then scales it to the exact size in the output format and
 * rotates it last. Two buffers take turns as source and destination of the steps, and the result
 * lies in a third, which the next call overwrites.
 */
#include "VxcHalvingScaler.h"

#include "VxcConvertRotateScale_p.h"

#include <vector>

namespace {

bool sizeImage(VxcImageBuffer& buffer, const std::vector<int>& formats, int format, int width, int height)
{
    return buffer.ensureCapacity(width, height, formats) && buffer.setGeometry(format, width, height);
}

} // namespace

const SVxImagePlanes* VxcHalvingScaler::scale(const SVxImagePlanes& source, int width, int height, int format,
    int rotation, int targetWidth, int targetHeight, int outputFormat)
{
    const bool quarter = rotation == 90 || rotation == 270;
    // Scaling comes before rotation, so a quarter turn needs the target's sides swapped here.
    const int preWidth = quarter ? targetHeight : targetWidth;
    const int preHeight = quarter ? targetWidth : targetHeight;
    const std::vector<int> formats { format, outputFormat };
    const SVxImagePlanes* current = &source;
    VxcImageBuffer* next = &m_halvingA;
    m_lastHalvings = 0;
    // For 1000 x 800 to 200 x 160 the sizes go 500 x 400, then 250 x 200, where 320 < 200 and 400
    // < 250 both fail: two halvings.
    while (2 * preHeight < height || 2 * preWidth < width) {
        const int halfWidth = width / 2;
        const int halfHeight = height / 2;
        if (!sizeImage(*next, formats, format, halfWidth, halfHeight)
            || !VxcScaleImage(
                &m_scaler, current, format, width, height, &next->planes, format, halfWidth, halfHeight, 0, 0))
            return nullptr;
        width = halfWidth;
        height = halfHeight;
        current = &next->planes;
        // Switching keeps the next step from writing into the buffer it reads.
        next = next == &m_halvingA ? &m_halvingB : &m_halvingA;
        ++m_lastHalvings;
    }
    if (!sizeImage(m_output, formats, outputFormat, targetWidth, targetHeight)
        || !sizeImage(*next, formats, outputFormat, preWidth, preHeight)
        || !VxcScaleImage(
            &m_scaler, current, format, width, height, &next->planes, outputFormat, preWidth, preHeight, 0, 0)
        || !VxcRotateImage(&next->planes, outputFormat, preWidth, preHeight, &m_output.planes, rotation))
        return nullptr;
    return &m_output.planes;
}
