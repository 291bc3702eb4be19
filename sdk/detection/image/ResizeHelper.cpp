#include "ResizeHelper.h"

#include "ResizeBuffer.h"
#include "VxPixelFormat.h"
#include "VxcConvertRotateScale_p.h"
#include "VxcCopyWithBorder.h"
#include "VxcLog.h"
#include "VxcRotationCode.h"
#include "VxcScaleImage.h"

#include <algorithm>
#include <cmath>

struct ResizeHelper::State {
    VxcScaleContext scaler;
    ResizeBuffer paddedColour;
    ResizeBuffer paddedGrey;
    ResizeBuffer colour;
    ResizeBuffer grey;
    ResizeBuffer scratch;
    int targetWidth = 0;
    int targetHeight = 0;
};

namespace {

constexpr std::uint8_t kResizeBorder = 127;

void logResizeHelper(const char* message)
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(VxcLogLineError(&line), message);
    VxcReleaseLogLine(&line);
}

bool wantsColour(int outputKind)
{
    return outputKind == ResizeHelper::ColourOnly || outputKind == ResizeHelper::ColourAndGrey;
}

bool wantsGrey(int outputKind)
{
    return outputKind == ResizeHelper::GreyOnly || outputKind == ResizeHelper::ColourAndGrey;
}

bool swapsSides(int rotationCode)
{
    return rotationCode == 1 || rotationCode == 3;
}

void fillSourceFields(const VxcImageView& image, int rotationCode, ResizeLayout* layout)
{
    layout->sourceWidth = image.width;
    layout->sourceHeight = image.height;
    layout->rotationCode = rotationCode;
    layout->rotatedWidth = swapsSides(rotationCode) ? image.height : image.width;
    layout->rotatedHeight = swapsSides(rotationCode) ? image.width : image.height;
}

VxcImageView viewOf(const ResizeBuffer& buffer)
{
    return { buffer.planes, buffer.format, buffer.width, buffer.height };
}

// Places picture inside padded with the layout's paddings around it, on plane 0.
bool placeWithBorder(
    ResizeBuffer& padded, int format, const ResizeBuffer& picture, const ResizeLayout& layout, int bytesPerPixel)
{
    if (!padded.setGeometry(format, layout.targetWidth, layout.targetHeight))
        return false;
    if (layout.leftPadding + picture.width + layout.rightPadding != padded.width
        || layout.topPadding + picture.height + layout.bottomPadding != padded.height)
        return false;
    return copyWithBorder(padded.planes.data[0], padded.width, padded.height, padded.planes.lineSize[0],
        picture.planes.data[0], picture.width, picture.height, picture.planes.lineSize[0], layout.leftPadding,
        layout.topPadding, bytesPerPixel, kResizeBorder);
}

} // namespace

ResizeHelper::ResizeHelper() = default;

ResizeHelper::~ResizeHelper() = default;

bool ResizeHelper::init(int targetWidth, int targetHeight, int /*alignment*/)
{
    if (m_initialised) {
        logResizeHelper("ResizeHelper had already inited.");
        return false;
    }
    m_state = std::make_unique<State>();
    m_initialised = true;
    const int side = std::max(targetWidth, targetHeight);
    bool allocated = true;
    for (ResizeBuffer* buffer :
        { &m_state->paddedColour, &m_state->paddedGrey, &m_state->colour, &m_state->grey, &m_state->scratch })
        allocated = buffer->allocate(side) && allocated;
    m_state->targetWidth = targetWidth;
    m_state->targetHeight = targetHeight;
    return allocated;
}

bool ResizeHelper::convert(const VxcImageView& image, int rotationCode, int outputKind, const ResizeLayout& layout)
{
    const SVxcConversionImages<ResizeBuffer> images { m_state->colour, m_state->grey, m_state->scratch };
    if (VxcConvertRotateScale(&m_state->scaler, images, image.planes, image.width, image.height, image.pixelFormat,
            VxcDegreesOfRotationCode(rotationCode), layout.preRotationWidth, layout.preRotationHeight,
            wantsColour(outputKind), wantsGrey(outputKind)))
        return true;
    logResizeHelper("convert image buffer failed.");
    return false;
}

bool ResizeHelper::resize(
    const VxcImageView& image, int rotationCode, int outputKind, VxcImageView outViews[2], ResizeLayout* layout)
{
    if (!m_state) {
        logResizeHelper("ResizeHelper had not inited.");
        return false;
    }
    fillSourceFields(image, rotationCode, layout);
    layout->scaledWidth = layout->targetWidth = m_state->targetWidth;
    layout->scaledHeight = layout->targetHeight = m_state->targetHeight;
    layout->leftPadding = layout->topPadding = layout->rightPadding = layout->bottomPadding = 0;
    layout->preRotationWidth = swapsSides(rotationCode) ? m_state->targetHeight : m_state->targetWidth;
    layout->preRotationHeight = swapsSides(rotationCode) ? m_state->targetWidth : m_state->targetHeight;
    if (!convert(image, rotationCode, outputKind, *layout))
        return false;
    if (wantsColour(outputKind))
        outViews[0] = viewOf(m_state->colour);
    if (wantsGrey(outputKind))
        outViews[1] = viewOf(m_state->grey);
    return true;
}

bool ResizeHelper::resizeToCrop(const VxcImageView& image, int rotationCode, int outputKind, const SVxcResizeCrop& crop,
    VxcImageView outViews[2], ResizeLayout* layout)
{
    if (!m_state) {
        logResizeHelper("ResizeHelper had not inited.");
        return false;
    }
    const int targetWidth = m_state->targetWidth;
    const int targetHeight = m_state->targetHeight;
    layout->valid = true;
    if (crop.width <= 0
        || static_cast<long long>(crop.width) * targetHeight != static_cast<long long>(targetWidth) * crop.height) {
        layout->valid = false;
        return true;
    }
    fillSourceFields(image, rotationCode, layout);
    const float scale = static_cast<float>(crop.width) / static_cast<float>(targetWidth);
    // Truncated in float and checked before they become ints: a frame far outside the region
    // gives sizes no int holds.
    const float scaledWidth = std::trunc(static_cast<float>(layout->rotatedWidth) / scale);
    const float scaledHeight = std::trunc(static_cast<float>(layout->rotatedHeight) / scale);
    const float left = std::trunc(static_cast<float>(crop.offsetX) / scale);
    const float top = std::trunc(static_cast<float>(crop.offsetY) / scale);
    layout->targetWidth = targetWidth;
    layout->targetHeight = targetHeight;
    if (!(left >= 0.0f && top >= 0.0f && left + scaledWidth <= targetWidth && top + scaledHeight <= targetHeight)) {
        layout->valid = false;
        return true;
    }
    layout->scaledWidth = static_cast<int>(scaledWidth);
    layout->scaledHeight = static_cast<int>(scaledHeight);
    layout->leftPadding = static_cast<int>(left);
    layout->topPadding = static_cast<int>(top);
    layout->rightPadding = targetWidth - layout->leftPadding - layout->scaledWidth;
    layout->bottomPadding = targetHeight - layout->topPadding - layout->scaledHeight;
    layout->preRotationWidth = swapsSides(rotationCode) ? layout->scaledHeight : layout->scaledWidth;
    layout->preRotationHeight = swapsSides(rotationCode) ? layout->scaledWidth : layout->scaledHeight;
    if (!convert(image, rotationCode, outputKind, *layout))
        return false;
    const bool packed = VxcIsPackedDetectionFormat(image.pixelFormat);
    bool placed = true;
    if (wantsColour(outputKind)) {
        const int colourFormat = packed ? image.pixelFormat : VxPixelFormatRGBA;
        placed = placeWithBorder(m_state->paddedColour, colourFormat, m_state->colour, *layout, 4);
        outViews[0] = viewOf(m_state->paddedColour);
    }
    if (placed && wantsGrey(outputKind)) {
        const int greyFormat = packed ? VxPixelFormatNV12 : image.pixelFormat;
        placed = placeWithBorder(m_state->paddedGrey, greyFormat, m_state->grey, *layout, 1);
        outViews[1] = viewOf(m_state->paddedGrey);
    }
    if (!placed)
        layout->valid = false;
    return true;
}

void ResizeHelper::release()
{
    if (!m_state)
        return;
    VxcReleaseScaleContext(&m_state->scaler);
    for (ResizeBuffer* buffer :
        { &m_state->paddedColour, &m_state->paddedGrey, &m_state->colour, &m_state->grey, &m_state->scratch })
        buffer->release();
    m_state.reset();
}
