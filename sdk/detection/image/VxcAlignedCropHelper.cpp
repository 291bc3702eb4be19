#include "VxcAlignedCropHelper.h"

#include "VxcImagePlane.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kAlignedCropMinimumSide = 20;

} // namespace

const SVxImagePlanes* VxcAlignedCropHelper::crop(const SVxImagePlanes& image, int frameWidth, int frameHeight,
    int format, int rotation, SVxcRect rect, int targetWidth, int targetHeight, int outputFormat)
{
    const int width = rect.right - rect.left + 1;
    const int height = rect.bottom - rect.top + 1;
    if (width < kAlignedCropMinimumSide || height < kAlignedCropMinimumSide)
        return nullptr;
    if (!m_crop.ensureCapacity(width, height, { format }) || !m_crop.setGeometry(format, width, height))
        return nullptr;
    // The parts outside the frame stay zero, at their place in the crop.
    SVxcRect destination { 0, 0, 0, 0 };
    if (rect.left < 0) {
        destination.left = -rect.left;
        rect.left = 0;
    }
    if (rect.top < 0) {
        destination.top = -rect.top;
        rect.top = 0;
    }
    rect.right = std::min(rect.right, frameWidth - 1);
    rect.bottom = std::min(rect.bottom, frameHeight - 1);
    // Chroma planes at half resolution need even starts and even sizes.
    rect.left += rect.left & 1;
    rect.top += rect.top & 1;
    if (rect.right % 2 == 0)
        --rect.right;
    if (rect.bottom % 2 == 0)
        --rect.bottom;
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return nullptr;
    std::memset(m_crop.memory.data(), 0, VxImageBufferSize(format, width, height, 64));
    SVxImagePlanes from;
    SVxImagePlanes to;
    cropPlanes(image, rect, format, &from);
    cropPlanes(m_crop.planes, destination, format, &to);
    VxcCopyImage(&from, &to, format, rect.right - rect.left + 1, rect.bottom - rect.top + 1);
    return m_scaler.scale(m_crop.planes, width, height, format, rotation, targetWidth, targetHeight, outputFormat);
}
