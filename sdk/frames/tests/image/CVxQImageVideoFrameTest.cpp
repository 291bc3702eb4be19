/*
 * Wraps images as video frames and checks what the frame reports: pixel format, alpha kind,
 * rotation, size and planes. Every frame is made through one helper, which passes on whatever the
 * create call stored, so a refused image shows up as an empty pointer.
 */
#include "CVxQImageVideoFrame.h"

#include "LoggerTest.h"
#include "VxVideoFrameProperties.h"

#include <gtest/gtest.h>

namespace {

using CVxQImageVideoFrameTest = LoggerTest;

CVxComPtr<IVxVideoFrame> frameOf(const QImage& image, int rotation = 0)
{
    // The bogus start value must be overwritten even when no frame is made; otherwise the smart
    // pointer would take over address 1.
    IVxVideoFrame* raw = reinterpret_cast<IVxVideoFrame*>(1);
    VxCreateQImageVideoFrame(image, rotation, &raw);
    return CVxComPtr<IVxVideoFrame>(raw);
}

TEST_F(CVxQImageVideoFrameTest, PixelFormatsAndStraightAlpha)
{
    // Qt's 32-bit ARGB formats are stored as B, G, R, A on a little-endian machine, hence BGRA.
    // Indexed8 and RGB888 come out as RGBA, so their pixels are converted.
    const struct {
        QImage::Format format;
        int pixelFormat;
        bool nonPremultiplied;
    } cases[] = {
        { QImage::Format_RGB32, VxPixelFormatBGRA, false },
        { QImage::Format_ARGB32, VxPixelFormatBGRA, true },
        { QImage::Format_ARGB32_Premultiplied, VxPixelFormatBGRA, false },
        { QImage::Format_RGBX8888, VxPixelFormatRGBA, false },
        { QImage::Format_RGBA8888, VxPixelFormatRGBA, true },
        { QImage::Format_RGBA8888_Premultiplied, VxPixelFormatRGBA, false },
        { QImage::Format_Grayscale8, VxPixelFormatGRAY8, true },
        { QImage::Format_Indexed8, VxPixelFormatRGBA, false },
        { QImage::Format_RGB888, VxPixelFormatRGBA, false },
    };
    for (const auto& c : cases) {
        QImage image(6, 4, c.format);
        // An indexed image needs a colour table entry before pixel value 0 refers to a colour.
        if (c.format == QImage::Format_Indexed8)
            image.setColorCount(1);
        image.fill(0);
        const auto frame = frameOf(image, 3);
        ASSERT_TRUE(frame) << c.format;
        EXPECT_EQ(frame->GetPixelFormat(), c.pixelFormat) << c.format;
        // The presence of the property is the signal; its value is not looked at.
        EXPECT_EQ(frame->GetProperty(VxPropertyNonPremultiplied).isValid(), c.nonPremultiplied) << c.format;
        EXPECT_EQ(frame->GetDisplayRotation(), 3);
        EXPECT_EQ(frame->GetMemoryLocation(), VxMemoryLocationHost);
        SVxImagePosition position;
        frame->GetImagePosition(&position);
        EXPECT_EQ(position.width, 6u);
        EXPECT_EQ(position.height, 4u);
        SVxImagePlanes planes;
        ASSERT_EQ(frame->GetHostPlanes(&planes), VxResultSuccess);
        EXPECT_NE(planes.data[0], nullptr);
        EXPECT_EQ(planes.data[1], nullptr);
        EXPECT_EQ(frame->GetTexture(), nullptr);
    }
}

TEST_F(CVxQImageVideoFrameTest, PlanesAreTheImagesOwnBytes)
{
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const auto frame = frameOf(image);
    SVxImagePlanes planes;
    frame->GetHostPlanes(&planes);
    // Equal addresses prove that no pixels were copied. constBits matters here, as bits() on a
    // shared QImage would detach it and return another address.
    EXPECT_EQ(planes.data[0], image.constBits());
    EXPECT_EQ(planes.lineSize[0], image.bytesPerLine());
}

TEST_F(CVxQImageVideoFrameTest, EmptyImagesGiveNoFrame)
{
    EXPECT_FALSE(frameOf(QImage()));
    const std::string log = debugOutputOf([] { EXPECT_FALSE(frameOf(QImage(0, 5, QImage::Format_ARGB32))); });
    EXPECT_TRUE(log.empty()) << log; // Qt makes a null image of a 0x5 size
    // A null output pointer must be tolerated; returning without a crash is the whole check.
    VxCreateQImageVideoFrame(QImage(2, 2, QImage::Format_ARGB32), 0, nullptr);
}

} // namespace
