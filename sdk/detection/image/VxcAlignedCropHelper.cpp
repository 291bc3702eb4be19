#include "VxcAlignedCropHelper.h"

#include "VxcImagePlane.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kAlignedCropMinimumSide = 20;

// Zero in every plane of the crop what the copy of copiedWidth x copiedHeight at `copied` leaves:
// the crop then holds the bytes it would after zeroing it whole and copying, each written once.
void zeroAroundCopy(
    const SVxImagePlanes& crop, int format, int height, const SVxImagePlanes& copied, int copiedWidth, int copiedHeight)
{
    for (int plane = 0; plane < VxcPlaneCountOfPixFmt(format); ++plane) {
        const std::size_t lineSize = static_cast<std::size_t>(crop.lineSize[plane]);
        int copiedBytes = 0;
        VxcGetLineInfoForImagePlane(format, copiedWidth, plane, &copiedBytes, nullptr, 0);
        const int rows = VxcGetActualHeightForImagePlane(format, height, plane);
        const std::size_t offset = static_cast<std::size_t>(copied.data[plane] - crop.data[plane]);
        const int top = static_cast<int>(offset / lineSize);
        const int bottom = top + VxcGetActualHeightForImagePlane(format, copiedHeight, plane);
        const std::size_t left = offset % lineSize;
        const std::size_t right = left + static_cast<std::size_t>(copiedBytes);
        for (int row = 0; row < rows; ++row) {
            std::uint8_t* line = crop.data[plane] + static_cast<std::size_t>(row) * lineSize;
            if (row < top || row >= bottom) {
                std::memset(line, 0, lineSize);
                continue;
            }
            std::memset(line, 0, left);
            std::memset(line + right, 0, lineSize - right);
        }
    }
}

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
    SVxImagePlanes from;
    SVxImagePlanes to;
    cropPlanes(image, rect, format, &from);
    cropPlanes(m_crop.planes, destination, format, &to);
    const int copiedWidth = rect.right - rect.left + 1;
    const int copiedHeight = rect.bottom - rect.top + 1;
    zeroAroundCopy(m_crop.planes, format, height, to, copiedWidth, copiedHeight);
    VxcCopyImage(&from, &to, format, copiedWidth, copiedHeight);
    return m_scaler.scale(m_crop.planes, width, height, format, rotation, targetWidth, targetHeight, outputFormat);
}
