// A colour frame with a separate alpha frame uploaded on llvmpipe: the picture comes out
// premultiplied by the alpha frame, and frames that do not pair up are refused.
#include "CTestTextureFrame.h"
#include "DispatchTest.h"
#include "VxUploadHostVideoFrame.h"
#include "VxUploadVideoFrameToGpu.h"

#include <gtest/gtest.h>

namespace {

class UploadWithAlphaTest : public DispatchTest {
protected:
    // A GRAY8 frame whose value rises along x and y.
    CVxComPtr<IVxVideoFrame> AlphaRamp(int width, int height)
    {
        // The planes point into the frame's own memory, so what is written through them is what
        // the returned frame holds. Rows are stepped by lineSize, which may exceed the width.
        auto frame = Allocate(hostAllocator.get(), VxPixelFormatGRAY8, { unsigned(width), unsigned(height), 0, 0 });
        SVxImagePlanes planes;
        frame->GetHostPlanes(&planes);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                planes.data[0][y * planes.lineSize[0] + x] = std::uint8_t(rampAt(x, y));
        }
        return frame;
    }
    // Runs from 30 at (0, 0) to 240 at (4, 2), so the 5 x 3 ramp has no clamped value; in the
    // taller frame (4, 3) would be 265 and becomes 255. Because it also rises with y, an alpha
    // frame applied upside down gives a different picture.
    static int rampAt(int x, int y) { return std::min(255, 30 + x * 40 + y * 25); }
    // The colour frame premultiplied by the ramp.
    static std::vector<Pixel> Premultiplied(int width, int height, const PixelAt& color)
    {
        return Picture(width, height, [&](int x, int y) {
            const Pixel c = color(x, y);
            const int a = rampAt(x, y);
            // Alpha is scaled as well as colour, and the integer division rounds down: a channel
            // of 200 under an alpha of 30 gives 6000 / 255 = 23. The comparisons therefore allow a
            // small tolerance.
            return Pixel { c[0] * a / 255, c[1] * a / 255, c[2] * a / 255, c[3] * a / 255 };
        });
    }
};

constexpr SVxImagePosition kPairSize { 5, 3, 0, 0 };

} // namespace

TEST_F(UploadWithAlphaTest, TheColourIsMultipliedByTheAlphaFrameIntoANewTexture)
{
    // RGBA goes into its target without a draw and BGRA through one; both must meet the alpha the
    // same way up.
    for (const int format : { VxPixelFormatRGBA, VxPixelFormatBGRA }) {
        SCOPED_TRACE(format);
        const auto color = HostPicture(kPairSize, Gradient, format);
        const auto alpha = AlphaRamp(5, 3);
        const CVxRefPtr<CQelTexture> texture
            = UploadHostVideoFrameWithAlphaToTexture(color.get(), alpha.get(), manager.get());
        ASSERT_NE(texture.get(), nullptr);
        EXPECT_EQ(texture->GetFormat(), QelFormatRGBA8);
        EXPECT_TRUE(QelTextureIsUpsideDown(texture.get()));
        // The frame is built from a raw texture pointer. The reference declared above it is
        // destroyed later, so the texture stays alive while the pixels are read.
        const auto frame = CTestTextureFrame::create(texture.get(), 5, 3);
        ExpectNearPictures(GpuPixels(frame.get()), Premultiplied(5, 3, Gradient), 2);
    }
}

TEST_F(UploadWithAlphaTest, APairCopiedIntoAHalfFloatFrameKeepsTheAlpha)
{
    const auto color = HostPicture(kPairSize, Gradient);
    const auto alpha = AlphaRamp(5, 3);
    const auto gpu = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA16F, kPairSize);
    // Here the caller supplies the destination frame, and its half-float format is what the
    // premultiplied result has to be stored in.
    ASSERT_EQ(CopyHostFramePairToGpu(color.get(), alpha.get(), manager.get(), gpu.get()), VxResultSuccess);
    const std::vector<Pixel> expected = Premultiplied(5, 3, Gradient);
    const auto pixels = GpuHalfFloatPixels(gpu.get());
    // Checked fatally, because the loop indexes expected by the size of pixels.
    ASSERT_EQ(pixels.size(), expected.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Half-float channels are scaled by 255 so that the tolerance of 1.5 is in eight-bit
        // steps.
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_NEAR(pixels[i][c] * 255.0f, float(expected[i][c]), 1.5f) << i << " channel " << c;
    }
}

TEST_F(UploadWithAlphaTest, FramesThatDoNotPairUpGiveNoTexture)
{
    const auto color = HostPicture(kPairSize, Gradient);
    const auto alpha = AlphaRamp(5, 3);
    const auto taller = AlphaRamp(5, 4);
    auto turned = AlphaRamp(5, 3);
    // The size stays 5 x 3, so the rotation alone sets this frame apart from the usable alpha
    // frame.
    turned->SetDisplayRotation(1);
    const auto gpu = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, kPairSize);
    struct SCase {
        const char* what;
        IVxVideoFrame* color;
        IVxVideoFrame* alpha;
        IVxVideoEffectResourceManager* manager;
    };
    // Each row spoils one thing in a pair that otherwise matches, so a refusal can be put down to
    // that one condition. The table holds raw pointers; the locals above own the frames and
    // outlive it.
    const SCase cases[] = {
        { "no alpha", color.get(), nullptr, manager.get() },
        { "no colour", nullptr, alpha.get(), manager.get() },
        { "GPU alpha", color.get(), gpu.get(), manager.get() },
        { "other height", color.get(), taller.get(), manager.get() },
        { "other rotation", color.get(), turned.get(), manager.get() },
        { "no manager", color.get(), alpha.get(), nullptr },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UploadHostVideoFrameWithAlphaToTexture(c.color, c.alpha, c.manager).get(), nullptr);
    }
}
