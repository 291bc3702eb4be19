// The GPU frame copy and duplication on the real OpenGL back end: the copy keeps the picture the
// right way up and mirrors or flips it when asked.
#include "VxCopyGpuVideoFrame.h"
#include "CVxBaseVideoFrame.h"
#include "CVxGpuVideoFrameAllocator.h"
#include "CVxTextureManager.h"
#include "CTestTextureFrame.h"
#include "OglEffectTest.h"
#include "VxDuplicateGpuVideoFrame.h"
#include "VxFrameColorProperties.h"
#include "VxHalfFloat.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Width and height of the square pictures in the first two tests. The later tests use unequal
// sides, so that a mix-up of width and height would show.
constexpr int kSize = 4;

// Offers a source frame in the state that a drawing pass leaves, and keeps the textures behind it
// so that a test can download the reference pixels.
class VxCopyGpuVideoFrameTest : public OglEffectTest {
protected:
    void TearDown() override
    {
        // The textures are given back before the base fixture is torn down. Left to the member
        // destructors, they would go only after it.
        uploaded.reset();
        drawn.reset();
        OglEffectTest::TearDown();
    }

    // A bottom-up frame of width x height distinct pixels, as an earlier draw leaves it.
    CVxComPtr<IVxVideoFrame> drawnFrame(int width, int height)
    {
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < height; ++y) {
            // Pixel (2, 1), for example, becomes (83, 57, 90, 200). The values stay distinct
            // without wrapping for up to 7 columns and 5 rows, which covers the sizes used below.
            for (int x = 0; x < width; ++x)
                bytes.insert(bytes.end(), { std::uint8_t(x * 40 + 3), std::uint8_t(y * 50 + 7), 90, 200 });
        }
        uploaded = MakeTarget({ width, height });
        // A function that returns a value cannot use the ASSERT macros, so a failed upload is
        // recorded and the function carries on.
        EXPECT_TRUE(context->UploadTextureImage(uploaded.get(), bytes.data(), width * 4, 0, 0, std::uint32_t(width),
            std::uint32_t(height), 0, 0));
        drawn = MakeTarget({ width, height });
        CopyGpuVideoFrame(CTestTextureFrame::create(uploaded.get(), width, height).get(),
            CTestTextureFrame::create(drawn.get(), width, height).get(), manager.get());
        // The tests that use this frame depend on its rows being stored bottom-up, so the state is
        // checked here and not assumed.
        EXPECT_EQ(drawn->IsFlipped(), 1);
        return CTestTextureFrame::create(drawn.get(), width, height);
    }

    // Both textures are replaced by each call of drawnFrame, so a test has to download the
    // reference from the drawn one before it asks for another frame.
    CVxRefPtr<CQelTexture> uploaded;
    CVxRefPtr<CQelTexture> drawn;
};

} // namespace

TEST_F(VxCopyGpuVideoFrameTest, TheCopyKeepsTheRowsAndMirrorsOrFlipsOnRequest)
{
    // Rows from the top: pixel (x, y) is (x * 60, y * 60, 200, 255).
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x)
            bytes.insert(bytes.end(), { std::uint8_t(x * 60), std::uint8_t(y * 60), 200, 255 });
    }
    const auto texture = MakeTarget({ kSize, kSize });
    ASSERT_TRUE(context->UploadTextureImage(texture.get(), bytes.data(), kSize * 4, 0, 0, kSize, kSize, 0, 0));
    const auto source = CTestTextureFrame::create(texture.get(), kSize, kSize);
    const std::vector<Pixel> original = Download(texture.get());

    // All four combinations run, because mirror and flip act on different axes and must not
    // disturb each other.
    for (const bool mirror : { false, true }) {
        for (const bool flip : { false, true }) {
            const auto target = MakeTarget({ kSize, kSize });
            const auto destination = CTestTextureFrame::create(target.get(), kSize, kSize);
            CopyGpuVideoFrameWithFlip(source.get(), destination.get(), manager.get(), mirror, flip);
            // The drawn target stores its rows bottom-up, the uploaded source top-down.
            ASSERT_EQ(target->IsFlipped(), 1);
            ASSERT_EQ(texture->IsFlipped(), 0);
            const std::vector<Pixel> copied = Download(target.get());
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    // Gives the source pixel that should appear at (x, y) of the picture. With
                    // mirror on, x = 0 takes column 3 of the source, and with flip on, y = 0 takes
                    // row 3.
                    const int sx = mirror ? kSize - 1 - x : x;
                    const int sy = flip ? kSize - 1 - y : y;
                    // The row index of the target is reversed because of its bottom-up storage.
                    // Picture pixel (1, 0) sits at index 3 * 4 + 1 = 13 and, without mirror or
                    // flip, must equal index 1 of the source. With flip, both sides read storage
                    // row 3.
                    EXPECT_EQ(copied[std::size_t((kSize - 1 - y) * kSize + x)], original[std::size_t(sy * kSize + sx)])
                        << "mirror " << mirror << " flip " << flip << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(VxCopyGpuVideoFrameTest, ADuplicateHoldsTheSameRowsAndOnlyTheTransferOfTheSource)
{
    IVxVideoFrameAllocator* madeAllocator = nullptr;
    ASSERT_EQ(VxCreateGpuVideoFrameAllocator(nullptr, 1u << 24, VxTextureManagerThreadBound, &madeAllocator),
        VxResultSuccess);
    const CVxComPtr<IVxVideoFrameAllocator> allocator(madeAllocator);
    IVxVideoEffectResourceManager* madeManager = nullptr;
    // A second manager is needed because the fixture's one is shown at the end of this test to
    // have no GPU allocator, and a duplicate takes its new texture from there.
    ASSERT_EQ(CreateVideoEffectResourceManager(nullptr, allocator.get(), nullptr, true, &madeManager), VxResultSuccess);
    const CVxComPtr<IVxVideoEffectResourceManager> gpuManager(madeManager);

    IVxVideoFrame* madeSource = nullptr;
    // The aspect ratio, proxy scale and rotation are set to values other than the plain 1:1, 1:1
    // and 0, so that a copy which fell back to such defaults would fail the checks below.
    ASSERT_EQ(allocator->AllocateVideoFrame(
                  VxPixelFormatTextureRGBA8, { kSize, kSize, 0, 0 }, { 3, 2 }, { 1, 2 }, 1, &madeSource),
        VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> source(madeSource);
    std::vector<std::uint8_t> bytes;
    // Red rises from 0 to 225 and green falls from 255 to 120 over the 16 pixels, so no two are
    // alike and a misplaced one is noticed.
    for (int i = 0; i < kSize * kSize; ++i)
        bytes.insert(bytes.end(), { std::uint8_t(i * 15), std::uint8_t(255 - i * 9), 77, 255 });
    ASSERT_TRUE(context->UploadTextureImage(source->GetTexture(), bytes.data(), kSize * 4, 0, 0, kSize, kSize, 0, 0));
    // Two properties are set so that the copy can be seen to choose: the transfer must arrive, and
    // the non-premultiplied mark must be missing from it.
    source->SetProperty(kVxColorTransferKey, CVxVariant(2));
    source->SetProperty(kVxNonPremultipliedKey, CVxVariant(true));

    for (const bool flip : { false, true }) {
        SCOPED_TRACE(flip);
        const CVxComPtr<IVxVideoFrame> copy
            = DuplicateGpuVideoFrameWithFlip(source.get(), gpuManager.get(), false, flip);
        ASSERT_NE(copy.get(), nullptr);
        // The duplicate must own a different texture. A second frame around the same texture would
        // pass the pixel comparison without flip.
        EXPECT_NE(copy->GetTexture(), source->GetTexture());
        SVxRational aspect {};
        SVxRational proxy {};
        copy->GetPixelAspectRatio(&aspect);
        copy->GetProxyScale(&proxy);
        EXPECT_EQ(aspect.num, 3);
        EXPECT_EQ(proxy.den, 2);
        EXPECT_EQ(copy->GetDisplayRotation(), 1);
        EXPECT_EQ(copy->GetProperty(kVxColorTransferKey).toInt(), 2);
        EXPECT_FALSE(copy->GetProperty(kVxNonPremultipliedKey).isValid());
        const std::vector<Pixel> original = Download(source->GetTexture());
        // The drawn copy reads back bottom row first.
        const std::vector<Pixel> copied = Download(copy->GetTexture());
        for (int y = 0; y < kSize; ++y) {
            const int sy = flip ? kSize - 1 - y : y;
            for (int x = 0; x < kSize; ++x) {
                // With flip on, y = 0 gives sy = 3, so storage row 3 of the copy is compared with
                // row 3 of the source. Without flip it is compared with row 0.
                EXPECT_EQ(copied[std::size_t((kSize - 1 - y) * kSize + x)], original[std::size_t(sy * kSize + x)])
                    << x << "," << y;
            }
        }
    }
    // Without a GPU allocator there is nothing to copy into.
    EXPECT_EQ(DuplicateGpuVideoFrame(source.get(), manager.get()).get(), nullptr);
    // The manager lets go of its allocators before the allocator itself is shut down.
    gpuManager->Cleanup();
    allocator->Shutdown();
}

TEST_F(VxCopyGpuVideoFrameTest, AnExactCopyLeavesTheTexelsOfTheDrawnOne)
{
    constexpr int kWidth = 5;
    constexpr int kHeight = 3;
    // The source is stored bottom-up and has 5 x 3 pixels, so the copy has to carry over the row
    // order as well as the texels.
    const auto source = drawnFrame(kWidth, kHeight);
    const std::vector<Pixel> reference = Download(drawn.get());
    // Only a texture copy reaches a texture that cannot be drawn into.
    const CVxRefPtr<CQelTexture> sampledOnly(
        context->CreateTexture(QelFormatRGBA8, { kWidth, kHeight }, 1, 0));
    ASSERT_NE(sampledOnly.get(), nullptr);
    CopyGpuVideoFrame(source.get(), CTestTextureFrame::create(sampledOnly.get(), kWidth, kHeight).get(), manager.get());
    // The texels are taken over in storage order, so the flipped state must come along. Without
    // it, a reader would take the bottom row for the top one.
    EXPECT_EQ(sampledOnly->IsFlipped(), 1);
    EXPECT_EQ(Download(sampledOnly.get()), reference);

    // A pass drawn over the copy afterwards rereads its rows the right way up.
    const auto copied = MakeTarget({ kWidth, kHeight });
    CopyGpuVideoFrame(source.get(), CTestTextureFrame::create(copied.get(), kWidth, kHeight).get(), manager.get());
    // The mirrored pass cannot be a plain texture copy, so it samples the first copy and depends
    // on the row order recorded there.
    const auto mirrored = MakeTarget({ kWidth, kHeight });
    CopyGpuVideoFrameWithFlip(CTestTextureFrame::create(copied.get(), kWidth, kHeight).get(),
        CTestTextureFrame::create(mirrored.get(), kWidth, kHeight).get(), manager.get(), true, false);
    const std::vector<Pixel> result = Download(mirrored.get());
    // Both textures are stored bottom-up, so the rows compare one to one and only the columns are
    // reversed: x = 0 is checked against column 4.
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(result[std::size_t(row * kWidth + x)], reference[std::size_t(row * kWidth + kWidth - 1 - x)])
                << x << "," << row;
    }
}

TEST_F(VxCopyGpuVideoFrameTest, ADestinationOfAnotherFormatOrSizeIsDrawn)
{
    constexpr int kWidth = 4;
    constexpr int kHeight = 2;
    const auto source = drawnFrame(kWidth, kHeight);
    const std::vector<Pixel> reference = Download(drawn.get());

    // Half-float: the same picture in floats.
    const CVxRefPtr<CQelTexture> half(
        context->CreateTexture(QelFormatRGBA16F, { kWidth, kHeight }, 1, QelTextureRenderTarget));
    ASSERT_NE(half.get(), nullptr);
    CopyGpuVideoFrame(source.get(), CTestTextureFrame::create(half.get(), kWidth, kHeight).get(), manager.get());
    // Holds four halves per pixel, 4 * 2 * 4 = 32 in all. A row takes 8 bytes per pixel, hence the
    // stride given to the download.
    std::vector<std::uint16_t> halves(std::size_t(kWidth * kHeight * 4));
    ASSERT_TRUE(context->DownloadTextureImage(half.get(), halves.data(), kWidth * 8, 0, 0, kWidth, kHeight, 0, 0));
    // Index 13, for example, is channel 1 of pixel 3. The comparison needs a tolerance because a
    // half cannot hold most fractions of 255 exactly.
    for (std::size_t i = 0; i < halves.size(); ++i)
        EXPECT_NEAR(VxHalfToFloat(halves[i]), reference[i / 4][i % 4] / 255.0f, 1e-3f) << i;

    // Twice the size: every texel stretched over two by two pixels.
    const auto larger = MakeTarget({ 2 * kWidth, 2 * kHeight });
    // The frames have different sizes here, so the picture has to be scaled by drawing and cannot
    // be moved texel by texel.
    CopyGpuVideoFrame(
        source.get(), CTestTextureFrame::create(larger.get(), 2 * kWidth, 2 * kHeight).get(), manager.get());
    const std::vector<Pixel> stretched = Download(larger.get());
    for (int row = 0; row < 2 * kHeight; ++row) {
        // Pixel (5, 3) of the large picture must equal texel (2, 1) of the small one. The
        // comparison is exact, so blending neighbouring texels would fail it.
        for (int x = 0; x < 2 * kWidth; ++x)
            EXPECT_EQ(stretched[std::size_t(row * 2 * kWidth + x)], reference[std::size_t(row / 2 * kWidth + x / 2)])
                << x << "," << row;
    }
}
