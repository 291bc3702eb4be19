// The receivers the application derives from: grabbed frames turned into images, and thumbnails
// shared between their copies.
#include "CVxStreamingImageGrabberCallbackBase.h"

#include "IVxVideoFrame.h"
#include "LoggerTest.h"
#include "SVxIcon.h"
#include "VxFrameTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using ::testing::HasSubstr;

// Records what the base class hands on, in order, so a test can check both the image and the time
// that came with it.
class CKeepingGrabber : public CVxStreamingImageGrabberCallbackBase {
public:
    void onImageGrabbed(const QImage& image, std::int64_t time) override { grabbed.push_back({ image, time }); }

    std::vector<std::pair<QImage, std::int64_t>> grabbed;

protected:
    // Protected, so the grabber can't be put on the stack or deleted directly; the reference held
    // by CVxRefPtr ends its life.
    ~CKeepingGrabber() override = default;
};

class ImageGrabberTest : public LoggerTest {
protected:
    // A host frame whose rows are padded to 64 bytes, its bytes numbered row by row.
    CVxComPtr<IVxVideoFrame> paddedFrame(int pixelFormat, unsigned width, unsigned height)
    {
        const CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(64);
        // Works only for formats of four bytes per pixel in a single plane, as the filling below
        // writes plane 0 and nothing else.
        CVxComPtr<IVxVideoFrame> frame = allocateFrame(allocator.get(), pixelFormat, width, height);
        EXPECT_NE(frame.get(), nullptr);
        if (!frame)
            return frame;
        SVxImagePlanes planes;
        EXPECT_EQ(frame->GetHostPlanes(&planes), VxResultSuccess);
        for (unsigned y = 0; y < height; ++y) {
            // Pixel bytes count up from y * 40 and the padding is 0xEE. In a frame 5 wide the rows
            // hold 0 to 19, 40 to 59 and 80 to 99, so a byte taken from the padding or from the
            // wrong row can't pass for the right one.
            for (int x = 0; x < planes.lineSize[0]; ++x)
                planes.data[0][y * planes.lineSize[0] + x] = std::uint8_t(x < int(width * 4) ? y * 40 + x : 0xEE);
        }
        return frame;
    }

    CVxRefPtr<CKeepingGrabber> grabber { new CKeepingGrabber };
};

TEST_F(ImageGrabberTest, AnRgbaFrameBecomesAnImageWithoutItsRowPadding)
{
    const CVxComPtr<IVxVideoFrame> frame = paddedFrame(11, 5, 3);
    SVxImagePlanes planes;
    ASSERT_EQ(frame->GetHostPlanes(&planes), VxResultSuccess);
    // Five pixels take 20 bytes. Were the rows no longer than that, there would be no padding to
    // leave out and the test would prove nothing.
    ASSERT_GT(planes.lineSize[0], 20);
    EXPECT_EQ(grabber->getRequiredPixelFormat(), 11);

    grabber->onVideoFrameGrabbed(frame.get(), 1234);
    ASSERT_EQ(grabber->grabbed.size(), 1u);
    const QImage& image = grabber->grabbed[0].first;
    EXPECT_EQ(grabber->grabbed[0].second, 1234);
    ASSERT_EQ(image.size(), QSize(5, 3));
    EXPECT_EQ(image.format(), QImage::Format_RGBA8888_Premultiplied);
    // Each row is read through constScanLine, so the image may have a row length of its own; only
    // the 20 pixel bytes are compared.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 20; ++x) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            EXPECT_EQ(image.constScanLine(y)[x], std::uint8_t(y * 40 + x));
        }
    }
}

TEST_F(ImageGrabberTest, AFrameThatCannotBeTurnedIntoAnImageStillAnswersWithANullImage)
{
    // Format 12 is not the 11 the grabber asks for, and it must be refused, not read as if its
    // channels were in the same order.
    const CVxComPtr<IVxVideoFrame> bgra = paddedFrame(12, 4, 4);
    std::string log = debugOutputOf([&] { grabber->onVideoFrameGrabbed(bgra.get(), 10); });
    EXPECT_THAT(log, HasSubstr("Unexpected pixel format(12)!"));
    log = debugOutputOf([&] { grabber->onVideoFrameGrabbed(nullptr, 20); });
    EXPECT_THAT(log, HasSubstr("Input grabbed video frame is null!"));
    // Both failures still reach onImageGrabbed with their own times, so a caller waiting for an
    // answer isn't left waiting.
    ASSERT_EQ(grabber->grabbed.size(), 2u);
    EXPECT_TRUE(grabber->grabbed[0].first.isNull());
    EXPECT_EQ(grabber->grabbed[0].second, 10);
    EXPECT_TRUE(grabber->grabbed[1].first.isNull());
    EXPECT_EQ(grabber->grabbed[1].second, 20);
}

TEST(SVxIconTest, ACopyAtAnotherTimeSharesTheImageAndOutlivesNothing)
{
    QImage image(8, 8, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::red);
    const CVxRefPtr<SVxIcon> cached(new SVxIcon(image, 1000));
    CVxRefPtr<SVxIcon> copy = cached->copyAtTime(2000);
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(copy->time, 2000);
    // constBits does not detach a QImage, so equal pointers prove that the pixels are shared and
    // not copied.
    EXPECT_EQ(copy->image.constBits(), cached->image.constBits());
    // Dropping the copy must leave the cached icon with its own time and with its pixels intact.
    copy.reset();
    EXPECT_EQ(cached->time, 1000);
    EXPECT_EQ(cached->image.pixelColor(3, 3), QColor(Qt::red));
}

} // namespace
