#include "CVxRefCountedImageBuffer.h"
#include "CVxRefCountedImageBufferVideoFrameWrapper.h"

#include "VxPixelFormat.h"
#include "VxVideoFrameProperties.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

TEST(CVxRefCountedImageBufferTest, HoldsNoBufferWithoutPixelsToHold)
{
    struct SCase {
        int width, height, format;
    } cases[] = {
        { 0, 10, VxPixelFormatRGBA },
        { 10, 0, VxPixelFormatRGBA },
        { -10, 10, VxPixelFormatRGBA },
        { 10, 10, 18 },
        { 10, 10, -1 },
        { 10, 10, VxPixelFormatTextureRGBA8 },
        { 10, 10, VxPixelFormatTextureRGBA16F },
        { INT_MAX, 2, VxPixelFormatRGBA },
    };
    for (const SCase& c : cases) {
        CVxRefPtr<CVxRefCountedImageBuffer> buffer(new CVxRefCountedImageBuffer(c.width, c.height, c.format));
        EXPECT_EQ(buffer->buffer(), nullptr) << c.width << "x" << c.height << " format " << c.format;
        EXPECT_EQ(buffer->planes().data[0], nullptr);
        EXPECT_EQ(buffer->planes().lineSize[0], 0);
        EXPECT_EQ(buffer->metadata.streamTime, INT64_MIN);
    }
}

TEST(CVxRefCountedImageBufferTest, LaysTheImageOutWithFourByteLines)
{
    CVxRefPtr<CVxRefCountedImageBuffer> buffer(new CVxRefCountedImageBuffer(5, 3, VxPixelFormatYUV420P));
    ASSERT_NE(buffer->buffer(), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer->buffer()) % 64, 0u);
    const SVxImagePlanes& planes = buffer->planes();
    EXPECT_EQ(planes.data[0], buffer->buffer());
    EXPECT_EQ(planes.lineSize[0], 8);
    EXPECT_EQ(planes.lineSize[1], 4);
    EXPECT_EQ(planes.data[1], buffer->buffer() + 24);
    EXPECT_EQ(planes.data[2], buffer->buffer() + 32);
    std::memset(buffer->buffer(), 0, VxImageBufferSize(VxPixelFormatYUV420P, 5, 3, 4));
    EXPECT_EQ(buffer->width(), 5);
    EXPECT_EQ(buffer->height(), 3);
    EXPECT_EQ(buffer->pixelFormat(), VxPixelFormatYUV420P);
}

CVxComPtr<IVxVideoFrame> wrap(const CVxRefPtr<CVxRefCountedImageBuffer>& buffer, SVxRational ratio, int rotation)
{
    return CVxComPtr<IVxVideoFrame>(new CVxRefCountedImageBufferVideoFrameWrapper(buffer, ratio, rotation));
}

TEST(CVxRefCountedImageBufferTest, FrameTakesTheProducersMetadata)
{
    CVxRefPtr<CVxRefCountedImageBuffer> yuv(new CVxRefCountedImageBuffer(4, 2, VxPixelFormatNV12));
    yuv->metadata = { 5000, { 3, 2 }, true, 2, 1 };
    CVxComPtr<IVxVideoFrame> frame = wrap(yuv, { 4, 3 }, 3);
    EXPECT_EQ(frame->GetPixelFormat(), VxPixelFormatNV12);
    EXPECT_EQ(frame->GetMemoryLocation(), VxMemoryLocationHost);
    SVxImagePosition position = {};
    frame->GetImagePosition(&position);
    EXPECT_EQ(position.width, 4u);
    EXPECT_EQ(position.height, 2u);
    SVxRational ratio = {};
    frame->GetPixelAspectRatio(&ratio);
    EXPECT_EQ(ratio.num, 4) << "the ratio given to the frame, not the buffer's";
    frame->GetProxyScale(&ratio);
    EXPECT_EQ(ratio.num, 1);
    EXPECT_EQ(ratio.den, 1);
    EXPECT_EQ(frame->GetDisplayRotation(), 3);
    EXPECT_EQ(frame->GetStreamTime(), 5000);
    EXPECT_TRUE(frame->GetProperty(VxPropertyFlipHorizontally).toBool());
    EXPECT_EQ(frame->GetProperty(VxPropertyYuvColorMatrix).toInt(), 2);
    EXPECT_TRUE(frame->GetProperty(VxPropertyFullRangeYuv).toBool());
    SVxImagePlanes planes;
    frame->GetHostPlanes(&planes);
    EXPECT_EQ(planes.data[1], yuv->planes().data[1]);
    EXPECT_EQ(frame->GetTexture(), nullptr);

    // Only an indicator of exactly 1 is full range; RGB frames get no YUV properties, and an
    // unflipped buffer no flip property.
    yuv->metadata.fullRange = 2;
    EXPECT_FALSE(wrap(yuv, { 1, 1 }, 0)->GetProperty(VxPropertyFullRangeYuv).toBool());
    CVxRefPtr<CVxRefCountedImageBuffer> rgba(new CVxRefCountedImageBuffer(4, 2, VxPixelFormatRGBA));
    rgba->metadata.yuvColorMatrix = 2;
    CVxComPtr<IVxVideoFrame> rgbaFrame = wrap(rgba, { 1, 1 }, 0);
    EXPECT_FALSE(rgbaFrame->GetProperty(VxPropertyYuvColorMatrix).isValid());
    EXPECT_FALSE(rgbaFrame->GetProperty(VxPropertyFullRangeYuv).isValid());
    EXPECT_FALSE(rgbaFrame->GetProperty(VxPropertyFlipHorizontally).isValid());
    EXPECT_EQ(rgbaFrame->GetStreamTime(), INT64_MIN);
}

TEST(CVxRefCountedImageBufferTest, FrameHoldsTheBufferUntilItGoes)
{
    CVxRefPtr<CVxRefCountedImageBuffer> buffer(new CVxRefCountedImageBuffer(2, 2, VxPixelFormatRGBA));
    CVxComPtr<IVxVideoFrame> frame = wrap(buffer, { 1, 1 }, 0);
    EXPECT_FALSE(buffer->hasOneHolder());
    frame.reset();
    EXPECT_TRUE(buffer->hasOneHolder());
}

} // namespace
