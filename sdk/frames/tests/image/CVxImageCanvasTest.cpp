/*
 * Exercises the canvas from creation and filling to painting and export as a video frame. Pixels
 * are read back from the image as premultiplied RGBA bytes, and empty canvases must refuse or
 * ignore each operation tried on them.
 */
#include "CVxImageCanvas.h"

#include "CVxLightUnknown.h"
#include "LoggerTest.h"
#include "VxPixelFormat.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using CVxImageCanvasTest = LoggerTest;

TEST_F(CVxImageCanvasTest, EmptyCanvases)
{
    for (const CVxImageCanvas& canvas : { CVxImageCanvas(), CVxImageCanvas(0, 4), CVxImageCanvas(4, -1) }) {
        EXPECT_TRUE(canvas.isNull());
        CVxImageCanvas copy = canvas;
        EXPECT_FALSE(copy.beginPaint());
        // A non-null start value shows that the call itself stores null.
        IVxVideoFrame* frame = reinterpret_cast<IVxVideoFrame*>(1);
        copy.toVideoFrame(&frame);
        EXPECT_EQ(frame, nullptr);
        copy.FillBorder({ 1, 1, 1, 1 });
    }
}

TEST_F(CVxImageCanvasTest, FillBorderWritesAOnePixelFrame)
{
    CVxImageCanvas canvas(5, 4);
    canvas.fill({ 0, 0, 0, 0 });
    // The colour is premultiplied by its alpha: red is 1 x 0.5 x 255, rounded to 128, and green is
    // 0.5 x 0.5 x 255, rounded to 64.
    canvas.FillBorder({ 1, 0.5f, 0, 0.5f });
    const QImage& image = canvas.image();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const uchar* pixel = image.constScanLine(y) + 4 * x;
            const bool edge = x == 0 || y == 0 || x == 4 || y == 3;
            EXPECT_EQ(pixel[0], edge ? 128 : 0) << x << "," << y;
            EXPECT_EQ(pixel[1], edge ? 64 : 0);
            EXPECT_EQ(pixel[2], 0);
            EXPECT_EQ(pixel[3], edge ? 128 : 0);
        }
    }
}

TEST_F(CVxImageCanvasTest, CopiesShareTheImageButNotThePainter)
{
    CVxImageCanvas canvas(4, 4);
    canvas.fill({ 0, 0, 1, 1 });
    ASSERT_TRUE(canvas.beginPaint());
    // The copy is taken while the original is being painted, and must come without a painter.
    CVxImageCanvas copy(canvas);
    EXPECT_EQ(copy.painter(), nullptr);
    EXPECT_EQ(copy.image().pixel(1, 1), canvas.image().pixel(1, 1));
    // Drawing on the copy must detach its pixels, or the border would show up in the original too.
    copy.FillBorder({ 1, 1, 1, 1 });
    EXPECT_NE(copy.image().pixel(0, 0), canvas.image().pixel(0, 0));
    copy = canvas;
    EXPECT_EQ(copy.painter(), nullptr);
}

TEST_F(CVxImageCanvasTest, SourceRectMapsOntoTheWholeImage)
{
    // The 2 x 2 source area is stretched by four to cover 8 x 8 pixels, so filling it must reach
    // both opposite corners.
    CVxImageCanvas canvas(8, 8);
    canvas.fill({ 0, 0, 0, 1 });
    ASSERT_TRUE(canvas.setSourceRect(QRectF(10, 20, 2, 2)));
    canvas.painter()->fillRect(QRectF(10, 20, 2, 2), Qt::white);
    canvas.painter()->end();
    EXPECT_EQ(canvas.image().pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.image().pixel(7, 7), qRgb(255, 255, 255));
    EXPECT_FALSE(CVxImageCanvas().setSourceRect(QRectF(0, 0, 1, 1)));
}

TEST_F(CVxImageCanvasTest, FramesArePremultipliedRgba)
{
    CVxImageCanvas canvas(3, 2);
    canvas.fill({ 1, 1, 1, 1 });
    IVxVideoFrame* raw = nullptr;
    canvas.toVideoFrame(&raw);
    CVxComPtr<IVxVideoFrame> frame(raw);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetPixelFormat(), VxPixelFormatRGBA);
    EXPECT_FALSE(frame->GetProperty("non-premul").isValid());
}

} // namespace
