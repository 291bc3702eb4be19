/*
 * Fits a picture or a part of it into a fixed target size in three steps: a fit factor is
 * computed, the pixels are converted, scaled and turned into the scaled buffers, and those are
 * copied into the outputs with fill bytes around them. The buffers are members shared by all
 * calls, so each call overwrites the result of the one before, and init has to succeed first
 * because it sets the target size and the memory. Packed formats have colour as their own picture
 * and planar ones have grey; the other kind is made on request.
 */
#include "VxcCropHelper.h"

#include "VxPixelFormat.h"
#include "VxcConvertRotateScale_p.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint8_t kCropFill = 127;

bool isQuarterTurn(int rotation)
{
    return rotation == 90 || rotation == 270;
}

// Decides which output carries the source's own format: grey when true, colour when false.
bool isPlanarCropFormat(int format)
{
    return format == VxPixelFormatYUV420P || format == VxPixelFormatNV12 || format == VxPixelFormatNV21;
}

// The fit factor that brings a crop of that size within the target, and the size it scales to;
// false for an empty crop or target.
bool fitCrop(int cropWidth, int cropHeight, int targetWidth, int targetHeight, float* scale, int* width, int* height)
{
    // Checked before the divisions below. The larger ratio becomes the scale so that both sides
    // fit: 200 x 100 into 100 x 100 gives max(2, 1) = 2 and a size of 100 x 50.
    if (cropWidth <= 0 || cropHeight <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return false;
    *scale = std::max(static_cast<float>(cropWidth) / static_cast<float>(targetWidth),
        static_cast<float>(cropHeight) / static_cast<float>(targetHeight));
    *width = static_cast<int>(static_cast<float>(cropWidth) / *scale);
    *height = static_cast<int>(static_cast<float>(cropHeight) / *scale);
    return true;
}

// Writes plane 0 only, so the chroma planes of a planar output are not filled here.
void copyWithCropFill(VxcImageBuffer& output, const VxcImageBuffer& scaled, int width, int rows, int bytesPerPixel)
{
    copyRowsWithFill(output.planes.data[0], output.height, output.planes.lineSize[0], scaled.planes.data[0], width,
        rows, scaled.planes.lineSize[0], kCropFill, bytesPerPixel);
}

} // namespace

bool VxcCropHelper::init(int targetWidth, int targetHeight)
{
    m_targetWidth = targetWidth;
    m_targetHeight = targetHeight;
    const std::vector<int> formats { VxPixelFormatNV12, VxPixelFormatNV21, VxPixelFormatYUV420P, VxPixelFormatRGBA };
    const int side = std::max(targetWidth, targetHeight);
    bool allocated = true;
    // The call stands before the flag in the expression, so a failed buffer does not stop the
    // remaining ones from being set up; the scratch below is tried in the same way.
    for (VxcImageBuffer* buffer : { &m_colourOutput, &m_scaledColour, &m_scaledGrey, &m_greyOutput })
        allocated = buffer->ensureCapacity(targetWidth, targetHeight, formats) && allocated;
    return m_scratch.ensureCapacity(side, side, formats) && allocated;
}

bool VxcCropHelper::convertRotateScale(const SVxImagePlanes& source, int sourceWidth, int sourceHeight, int format,
    int rotation, int width, int height, bool wantColour, bool wantGrey)
{
    const SVxcConversionImages<VxcImageBuffer> images { m_scaledColour, m_scaledGrey, m_scratch };
    return VxcConvertRotateScale(
        &m_scaler, images, source, sourceWidth, sourceHeight, format, rotation, width, height, wantColour, wantGrey);
}

// Relies on the scaled buffers that convertRotateScale has just filled, so format, rotation and
// size must be the ones given to it. A failed geometry returns before the placed size changes,
// which then still describes an earlier picture.
bool VxcCropHelper::placeScaled(
    int format, int rotation, int scaledWidth, int scaledHeight, bool wantColour, bool wantGrey)
{
    const bool packed = !isPlanarCropFormat(format);
    if (packed) {
        // The output of the source's own kind is laid out even when it is not wanted; the other
        // kind only on request, as NV12 for grey or RGBA for colour.
        if (!m_colourOutput.setGeometry(format, m_targetWidth, m_targetHeight))
            return false;
        if (wantGrey && !m_greyOutput.setGeometry(VxPixelFormatNV12, m_targetWidth, m_targetHeight))
            return false;
    } else {
        if (!m_greyOutput.setGeometry(format, m_targetWidth, m_targetHeight))
            return false;
        if (wantColour && !m_colourOutput.setGeometry(VxPixelFormatRGBA, m_targetWidth, m_targetHeight))
            return false;
    }
    // The scaled size is the one before rotation, so a quarter turn swaps it: 100 x 60 turned by
    // 90 degrees is placed as 60 x 100.
    const bool quarter = isQuarterTurn(rotation);
    m_placedWidth = quarter ? scaledHeight : scaledWidth;
    m_placedHeight = quarter ? scaledWidth : scaledHeight;
    if (wantColour)
        copyWithCropFill(m_colourOutput, m_scaledColour, m_placedWidth, m_placedHeight, 4);
    if (wantGrey)
        copyWithCropFill(m_greyOutput, m_scaledGrey, m_placedWidth, m_placedHeight, 1);
    return true;
}

bool VxcCropHelper::prepareCrop(const SVxImagePlanes& image, const SVxcRect& rect, int format, int rotation,
    SVxcRect* rectOut, float* scaleOut, bool wantColour, bool wantGrey)
{
    // Planar chroma has half resolution, so the rectangle is evened before the planes are moved,
    // and the caller learns through rectOut which pixels were really used.
    const SVxcRect used = isPlanarCropFormat(format) ? evenRect(rect) : rect;
    *rectOut = used;
    SVxImagePlanes crop;
    cropPlanes(image, used, format, &crop);
    // Both edges belong to the rectangle: left 10 and right 19 make 10 pixels.
    const int cropWidth = used.right - used.left + 1;
    const int cropHeight = used.bottom - used.top + 1;
    const bool quarter = isQuarterTurn(rotation);
    int scaledWidth = 0;
    int scaledHeight = 0;
    // A quarter turn fits the crop's height to the target's width.
    float scale = 0.0f;
    // With a 300 x 200 target and 90 degrees, a 400 x 600 crop is fitted to 200 x 300: the scale
    // is 2, and the 200 x 300 result fills 300 x 200 once turned.
    if (!fitCrop(cropWidth, cropHeight, quarter ? m_targetHeight : m_targetWidth,
            quarter ? m_targetWidth : m_targetHeight, &scale, &scaledWidth, &scaledHeight))
        return false;
    *scaleOut = scale;
    const bool packed = !isPlanarCropFormat(format);
    // The source's own kind of picture is requested even if the caller wants only the other one;
    // placeScaled copies just the wanted ones. By now rectOut and scaleOut are written, so they
    // hold values even if this fails.
    if (!convertRotateScale(crop, cropWidth, cropHeight, format, rotation, scaledWidth, scaledHeight,
            packed || wantColour, !packed || wantGrey))
        return false;
    return placeScaled(format, rotation, scaledWidth, scaledHeight, wantColour, wantGrey);
}

bool VxcCropHelper::prepareFrame(const SVxImagePlanes& image, int width, int height, int format, int rotation,
    float* scaleOut, bool wantColour, bool wantGrey)
{
    const bool quarter = isQuarterTurn(rotation);
    int scaledWidth = 0;
    int scaledHeight = 0;
    float scale = 0.0f;
    // A 1920 x 1080 frame for a 640 x 640 target without rotation gives max(3, 1.6875) = 3 and a
    // size of 640 x 360; the rows below 360 become fill.
    if (!fitCrop(width, height, quarter ? m_targetHeight : m_targetWidth, quarter ? m_targetWidth : m_targetHeight,
            &scale, &scaledWidth, &scaledHeight))
        return false;
    *scaleOut = scale;
    const bool packed = !isPlanarCropFormat(format);
    if (!convertRotateScale(image, width, height, format, rotation, scaledWidth, scaledHeight, packed || wantColour,
            !packed || wantGrey))
        return false;
    return placeScaled(format, rotation, scaledWidth, scaledHeight, wantColour, wantGrey);
}

bool VxcCropHelper::prepareCropUpright(const SVxImagePlanes& image, const SVxcRect& rect, int format, float* scaleOut)
{
    SVxImagePlanes crop;
    // The rectangle is taken as given, without the evening that prepareCrop does.
    cropPlanes(image, rect, format, &crop);
    const int cropWidth = rect.right - rect.left + 1;
    const int cropHeight = rect.bottom - rect.top + 1;
    int scaledWidth = 0;
    int scaledHeight = 0;
    float scale = 0.0f;
    if (!fitCrop(cropWidth, cropHeight, m_targetWidth, m_targetHeight, &scale, &scaledWidth, &scaledHeight))
        return false;
    *scaleOut = scale;
    const bool packed = !isPlanarCropFormat(format);
    // The format stays the same from source to output, so one scaled buffer and one output
    // suffice. The placed size is not updated here and still belongs to the last call that went
    // through placeScaled.
    VxcImageBuffer& scaled = packed ? m_scaledColour : m_scaledGrey;
    VxcImageBuffer& output = packed ? m_colourOutput : m_greyOutput;
    if (!VxcScaleInto(&m_scaler, crop, format, cropWidth, cropHeight, scaled, format, scaledWidth, scaledHeight)
        || !output.setGeometry(format, m_targetWidth, m_targetHeight))
        return false;
    copyWithCropFill(output, scaled, scaledWidth, scaledHeight, packed ? 4 : 1);
    return true;
}
