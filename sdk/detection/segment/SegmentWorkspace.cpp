#include "SegmentWorkspace.h"

#include "SegmentMasks.h"
#include "VxPixelFormat.h"
#include "VxcConvertRotateScale_p.h"
#include "VxcCopyWithBorder.h"
#include "VxcImagePlane.h"
#include "VxcLog.h"
#include "VxcRotationCode.h"
#include "VxcTransformImage.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kLetterboxFill = 127;

bool segmentIsQuarterTurn(int degrees)
{
    return degrees == 90 || degrees == 270;
}

int turnBackDegrees(int degrees)
{
    return degrees == 0 ? 0 : 360 - degrees;
}

void logConversionFailure()
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(VxcLogLineError(&line), "convert image buffer failed.");
    VxcReleaseLogLine(&line);
}

void setMaskPlanes(const ResizeBuffer& image, SVxImagePlanes* planes)
{
    *planes = SVxImagePlanes {};
    planes->data[0] = image.planes.data[0];
    planes->lineSize[0] = image.planes.lineSize[0];
}

} // namespace

bool SegmentWorkspace::create(int networkWidth, int networkHeight, int maskMode)
{
    const int side = std::max(networkWidth, networkHeight);
    bool allocated = true;
    for (ResizeBuffer* image : { &m_paddedColour, &m_colour, &m_grey, &m_scratch, &m_networkMasks[0] })
        allocated = image->allocate(side) && allocated;
    if (maskMode == 10) {
        allocated = m_networkMasks[1].allocate(side) && allocated;
        allocated = m_networkMasks[2].allocate(side) && allocated;
    }
    m_networkWidth = networkWidth;
    m_networkHeight = networkHeight;
    m_letterboxSide = networkWidth;
    m_maskMode = maskMode;
    return allocated;
}

bool SegmentWorkspace::convertFrame(
    const SVxImagePlanes& image, int width, int height, int pixelFormat, int degrees, int scaledWidth, int scaledHeight)
{
    const SVxcConversionImages<ResizeBuffer> images { m_colour, m_grey, m_scratch };
    if (VxcConvertRotateScale(
            &m_scaler, images, image, width, height, pixelFormat, degrees, scaledWidth, scaledHeight, true, false))
        return true;
    logConversionFailure();
    return false;
}

bool SegmentWorkspace::prepareLetterbox(
    const SVxImagePlanes& image, int width, int height, int pixelFormat, int degrees)
{
    if (width <= 0 || height <= 0) {
        logConversionFailure();
        return false;
    }
    const int side = m_letterboxSide;
    const bool upright = height >= width;
    const int scaledLong = side;
    const int scaledShort = upright ? static_cast<int>(static_cast<float>(side) / height * width)
                                    : static_cast<int>(static_cast<float>(side) / width * height);
    const int total = side - scaledShort;
    const int first = static_cast<int>(static_cast<float>(total) * 0.5f);
    const int second = total - first;
    SSegmentFrameGeometry geometry;
    geometry.frameWidth = width;
    geometry.frameHeight = height;
    geometry.scaledWidth = upright ? scaledShort : scaledLong;
    geometry.scaledHeight = upright ? scaledLong : scaledShort;
    geometry.degrees = degrees;
    // The short side of the upright picture gets the padding.
    if (upright != segmentIsQuarterTurn(degrees)) {
        geometry.padLeft = first;
        geometry.padRight = second;
    } else {
        geometry.padTop = first;
        geometry.padBottom = second;
    }
    if (!convertFrame(image, width, height, pixelFormat, degrees, geometry.scaledWidth, geometry.scaledHeight))
        return false;
    m_geometry = geometry;
    if (!m_paddedColour.setGeometry(m_colour.format, m_networkWidth, m_networkHeight)
        || !copyWithBorder(m_paddedColour.planes.data[0], m_paddedColour.width, m_paddedColour.height,
            m_paddedColour.planes.lineSize[0], m_colour.planes.data[0], m_colour.width, m_colour.height,
            m_colour.planes.lineSize[0], geometry.padLeft, geometry.padTop, 4, kLetterboxFill)) {
        logConversionFailure();
        return false;
    }
    return true;
}

bool SegmentWorkspace::prepareFullFrame(
    const SVxImagePlanes& image, int width, int height, int pixelFormat, int degrees)
{
    const bool quarter = segmentIsQuarterTurn(degrees);
    SSegmentFrameGeometry geometry;
    geometry.frameWidth = width;
    geometry.frameHeight = height;
    geometry.scaledWidth = quarter ? m_networkHeight : m_networkWidth;
    geometry.scaledHeight = quarter ? m_networkWidth : m_networkHeight;
    geometry.degrees = degrees;
    if (!convertFrame(image, width, height, pixelFormat, degrees, geometry.scaledWidth, geometry.scaledHeight))
        return false;
    m_geometry = geometry;
    return true;
}

bool SegmentWorkspace::growFrameImages(int planes)
{
    const int side = std::max(m_geometry.frameWidth, m_geometry.frameHeight);
    if (side <= m_workSide)
        return true;
    for (int plane = 0; plane < planes; ++plane)
        if (!m_frameMasks[plane].allocate(side))
            return false;
    m_workSide = side;
    return true;
}

// The frame-size mask is in the frame's orientation, or in the network's when the caller keeps it.
bool SegmentWorkspace::setFrameImageGeometry(ResizeBuffer& image, bool frameOrientation)
{
    const bool swapped = !frameOrientation && segmentIsQuarterTurn(m_geometry.degrees);
    return image.setGeometry(VxPixelFormatGRAY8, swapped ? m_geometry.frameHeight : m_geometry.frameWidth,
        swapped ? m_geometry.frameWidth : m_geometry.frameHeight);
}

bool SegmentWorkspace::setTurnBackScratch(bool frameOrientation)
{
    if (frameOrientation)
        return m_scratch.setGeometry(VxPixelFormatGRAY8, m_geometry.scaledWidth, m_geometry.scaledHeight);
    return m_scratch.setGeometry(VxPixelFormatGRAY8, m_networkWidth, m_networkHeight);
}

bool SegmentWorkspace::turnBack(const ResizeBuffer& networkImage, bool frameOrientation)
{
    const int degrees = frameOrientation ? turnBackDegrees(m_geometry.degrees) : 0;
    return setTurnBackScratch(frameOrientation)
        && VxcRotateImage(
            &networkImage.planes, VxPixelFormatGRAY8, m_networkWidth, m_networkHeight, &m_scratch.planes, degrees);
}

bool SegmentWorkspace::scaleScratchInto(ResizeBuffer& target)
{
    return VxcScaleImage(&m_scaler, &m_scratch.planes, VxPixelFormatGRAY8, m_scratch.width, m_scratch.height,
        &target.planes, VxPixelFormatGRAY8, target.width, target.height, 0, 0);
}

// The turned-back mask in the scratch image, scaled to the frame when asked, is the result.
bool SegmentWorkspace::finishSingleMask(bool maskAtFrameSize, ResizeBuffer& frameMask, SVxcSegmentResult* result)
{
    const ResizeBuffer* mask = &m_scratch;
    if (maskAtFrameSize) {
        if (!scaleScratchInto(frameMask))
            return false;
        mask = &frameMask;
    }
    *result = SVxcSegmentResult {};
    setMaskPlanes(*mask, &result->planes);
    result->width = mask->width;
    result->height = mask->height;
    return true;
}

bool SegmentWorkspace::produceLetterboxMask(
    const float* values, bool maskAtFrameSize, bool complement, SVxcSegmentResult* result)
{
    const SSegmentFrameGeometry& geometry = m_geometry;
    ResizeBuffer& networkMask = m_networkMasks[0];
    ResizeBuffer& frameMask = m_frameMasks[0];
    if (!growFrameImages(1) || !frameMask.setGeometry(VxPixelFormatGRAY8, geometry.frameWidth, geometry.frameHeight)
        || !networkMask.setGeometry(VxPixelFormatGRAY8, m_networkWidth, m_networkHeight))
        return false;
    VxcShapedMask(values, m_networkWidth, m_networkHeight, complement, networkMask.planes.data[0],
        networkMask.planes.lineSize[0]);
    // The letterbox cut away: the picture starts at the paddings and is turned back.
    SVxImagePlanes region;
    region.data[0] = networkMask.planes.data[0] + geometry.padTop * networkMask.planes.lineSize[0] + geometry.padLeft;
    region.lineSize[0] = networkMask.planes.lineSize[0];
    const bool quarter = segmentIsQuarterTurn(geometry.degrees);
    if (!m_scratch.setGeometry(VxPixelFormatGRAY8, geometry.scaledWidth, geometry.scaledHeight)
        || !VxcRotateImage(&region, VxPixelFormatGRAY8, quarter ? geometry.scaledHeight : geometry.scaledWidth,
            quarter ? geometry.scaledWidth : geometry.scaledHeight, &m_scratch.planes,
            turnBackDegrees(geometry.degrees)))
        return false;
    return finishSingleMask(maskAtFrameSize, frameMask, result);
}

bool SegmentWorkspace::produceNetworkMask(const float* values, float threshold, bool maskAtFrameSize, bool complement,
    bool frameOrientation, SVxcSegmentResult* result)
{
    ResizeBuffer& networkMask = m_networkMasks[0];
    ResizeBuffer& frameMask = m_frameMasks[0];
    if (!growFrameImages(1) || !setFrameImageGeometry(frameMask, frameOrientation)
        || !networkMask.setGeometry(VxPixelFormatGRAY8, m_networkWidth, m_networkHeight))
        return false;
    std::uint8_t* const bytes = networkMask.planes.data[0];
    const int lineSize = networkMask.planes.lineSize[0];
    switch (m_maskMode) {
    case 1:
        VxcSoftmaxMask(values, m_networkWidth, m_networkHeight, complement, bytes, lineSize);
        break;
    case 2:
        VxcChannelMask(values, m_networkWidth, m_networkHeight, complement, bytes, lineSize);
        break;
    default:
        VxcNormalisedMask(values, m_networkWidth, m_networkHeight, complement, threshold, bytes, lineSize);
        break;
    }
    if (!turnBack(networkMask, frameOrientation))
        return false;
    return finishSingleMask(maskAtFrameSize, frameMask, result);
}

bool SegmentWorkspace::producePlaneMasks(
    const float* values, bool maskAtFrameSize, bool complement, bool frameOrientation, SVxcSegmentResult* result)
{
    if (maskAtFrameSize) {
        if (!growFrameImages(3))
            return false;
        for (ResizeBuffer& frameMask : m_frameMasks)
            if (!setFrameImageGeometry(frameMask, frameOrientation))
                return false;
    }
    const std::size_t planeValues = static_cast<std::size_t>(m_networkWidth) * m_networkHeight;
    for (int plane = 0; plane < 3; ++plane) {
        ResizeBuffer& networkMask = m_networkMasks[plane];
        if (!networkMask.setGeometry(VxPixelFormatGRAY8, m_networkWidth, m_networkHeight))
            return false;
        VxcCutMask(values + plane * planeValues, m_networkWidth, m_networkHeight, complement,
            networkMask.planes.data[0], networkMask.planes.lineSize[0]);
    }
    SVxcSegmentResult produced;
    SVxImagePlanes* planes[3] = { &produced.planes, &produced.secondPlanes, &produced.thirdPlanes };
    for (int plane = 0; plane < 3; ++plane) {
        ResizeBuffer& networkMask = m_networkMasks[plane];
        if (!turnBack(networkMask, frameOrientation))
            return false;
        ResizeBuffer* mask = &m_frameMasks[plane];
        if (maskAtFrameSize) {
            if (!scaleScratchInto(*mask))
                return false;
        } else {
            // The network image holds the turned plane, since the scratch serves the next one.
            mask = &networkMask;
            if (!networkMask.setGeometry(VxPixelFormatGRAY8, m_scratch.width, m_scratch.height))
                return false;
            VxcCopyImage(&m_scratch.planes, &networkMask.planes, VxPixelFormatGRAY8, m_scratch.width, m_scratch.height);
        }
        setMaskPlanes(*mask, planes[plane]);
        produced.width = mask->width;
        produced.height = mask->height;
    }
    *result = produced;
    return true;
}

bool SegmentWorkspace::produceMasks(const float* values, float threshold, bool maskAtFrameSize, bool complement,
    bool frameOrientation, SVxcSegmentResult* result)
{
    bool produced = false;
    if (m_maskMode == 0)
        produced = produceLetterboxMask(values, maskAtFrameSize, complement, result);
    else if (m_maskMode == 10)
        produced = producePlaneMasks(values, maskAtFrameSize, complement, frameOrientation, result);
    else
        produced = produceNetworkMask(values, threshold, maskAtFrameSize, complement, frameOrientation, result);
    if (produced)
        result->pixelFormat = VxPixelFormatGRAY8;
    return produced;
}

int SegmentWorkspace::rotateResult(const SVxcSegmentResult& source, SVxcSegmentResult* destination, int rotationCode,
    bool mirrorHorizontal, bool flipVertical)
{
    const bool planesPresent[3]
        = { true, source.secondPlanes.data[0] != nullptr, source.thirdPlanes.data[0] != nullptr };
    // Each rotated image grows with the largest result side it has seen; one that failed to grow is
    // tried again on the next call.
    const int side = std::max(source.width, source.height);
    for (int plane = 0; plane < 3; ++plane)
        if (planesPresent[plane] && m_rotatedPlanes[plane].capacitySide < side
            && !m_rotatedPlanes[plane].allocate(side))
            return 11;
    const int degrees = VxcDegreesOfRotationCode(rotationCode);
    const bool quarter = segmentIsQuarterTurn(degrees);
    const int width = quarter ? source.height : source.width;
    const int height = quarter ? source.width : source.height;
    const SVxImagePlanes* sources[3] = { &source.planes, &source.secondPlanes, &source.thirdPlanes };
    for (int plane = 0; plane < 3; ++plane) {
        if (!planesPresent[plane])
            continue;
        ResizeBuffer& rotated = m_rotatedPlanes[plane];
        if (!rotated.setGeometry(VxPixelFormatGRAY8, width, height)
            || !VxcTransformImage(sources[plane], VxPixelFormatGRAY8, source.width, source.height, &rotated.planes,
                mirrorHorizontal, flipVertical, degrees))
            return 9;
    }
    SVxcSegmentResult rotated;
    SVxImagePlanes* planes[3] = { &rotated.planes, &rotated.secondPlanes, &rotated.thirdPlanes };
    for (int plane = 0; plane < 3; ++plane)
        if (planesPresent[plane])
            setMaskPlanes(m_rotatedPlanes[plane], planes[plane]);
    rotated.width = width;
    rotated.height = height;
    rotated.pixelFormat = VxPixelFormatGRAY8;
    *destination = rotated;
    return 0;
}
