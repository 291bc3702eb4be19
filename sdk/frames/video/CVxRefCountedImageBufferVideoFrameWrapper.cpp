/*
 * Wraps a counted image buffer as a host frame without copying pixels: the base gets the planes,
 * the held reference keeps their memory alive, and the producer's metadata becomes stream time and
 * properties.
 */
#include "CVxRefCountedImageBufferVideoFrameWrapper.h"

#include "VxPixelFormatTraits.h"
#include "VxVideoFrameProperties.h"

#include <utility>

// The buffer must not be null. The base is initialised before m_buffer, so it reads the argument
// before the move empties it.
CVxRefCountedImageBufferVideoFrameWrapper::CVxRefCountedImageBufferVideoFrameWrapper(
    CVxRefPtr<CVxRefCountedImageBuffer> buffer, const SVxRational& pixelAspectRatio, int displayRotation)
    : CVxHostVideoFrame(CVxAlignedBuffer(), buffer->planes(), buffer->pixelFormat(),
        { unsigned(buffer->width()), unsigned(buffer->height()), 0, 0 }, pixelAspectRatio, { 1, 1 }, displayRotation)
    , m_buffer(std::move(buffer))
{
    const SVxImageBufferMetadata& producer = m_buffer->metadata;
    SetStreamTime(producer.streamTime);
    if (producer.flipHorizontally)
        SetProperty(VxPropertyFlipHorizontally, CVxVariant(true));
    if (VxIsYuvPixelFormat(m_buffer->pixelFormat())) {
        SetProperty(VxPropertyYuvColorMatrix, CVxVariant(producer.yuvColorMatrix));
        // Only 1 means full range; 0 or 2 stores false.
        SetProperty(VxPropertyFullRangeYuv, CVxVariant(producer.fullRange == 1));
    }
}

CVxRefCountedImageBufferVideoFrameWrapper::~CVxRefCountedImageBufferVideoFrameWrapper() = default;
