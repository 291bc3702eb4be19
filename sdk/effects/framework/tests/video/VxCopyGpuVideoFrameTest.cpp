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
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kSize = 4;

using VxCopyGpuVideoFrameTest = OglEffectTest;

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
                    const int sx = mirror ? kSize - 1 - x : x;
                    const int sy = flip ? kSize - 1 - y : y;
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
    ASSERT_EQ(CreateVideoEffectResourceManager(nullptr, allocator.get(), nullptr, true, &madeManager), VxResultSuccess);
    const CVxComPtr<IVxVideoEffectResourceManager> gpuManager(madeManager);

    IVxVideoFrame* madeSource = nullptr;
    ASSERT_EQ(allocator->AllocateVideoFrame(
                  VxPixelFormatTextureRGBA8, { kSize, kSize, 0, 0 }, { 3, 2 }, { 1, 2 }, 1, &madeSource),
        VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> source(madeSource);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < kSize * kSize; ++i)
        bytes.insert(bytes.end(), { std::uint8_t(i * 15), std::uint8_t(255 - i * 9), 77, 255 });
    ASSERT_TRUE(context->UploadTextureImage(source->GetTexture(), bytes.data(), kSize * 4, 0, 0, kSize, kSize, 0, 0));
    source->SetProperty(kVxColorTransferKey, CVxVariant(2));
    source->SetProperty(kVxNonPremultipliedKey, CVxVariant(true));

    for (const bool flip : { false, true }) {
        SCOPED_TRACE(flip);
        const CVxComPtr<IVxVideoFrame> copy
            = DuplicateGpuVideoFrameWithFlip(source.get(), gpuManager.get(), false, flip);
        ASSERT_NE(copy.get(), nullptr);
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
                EXPECT_EQ(copied[std::size_t((kSize - 1 - y) * kSize + x)], original[std::size_t(sy * kSize + x)])
                    << x << "," << y;
            }
        }
    }
    // Without a GPU allocator there is nothing to copy into.
    EXPECT_EQ(DuplicateGpuVideoFrame(source.get(), manager.get()).get(), nullptr);
    gpuManager->Cleanup();
    allocator->Shutdown();
}
