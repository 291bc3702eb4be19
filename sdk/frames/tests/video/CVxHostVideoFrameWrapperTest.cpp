#include "CVxHostVideoFrameWrapper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

// LeakSanitizer reports an owned buffer that the frame forgets; AddressSanitizer reports a frame
// that frees memory it does not own.
TEST(CVxHostVideoFrameWrapperTest, FreesOnlyTheBufferItWasGiven)
{
    CVxAlignedBuffer buffer(64, 1);
    ASSERT_TRUE(buffer.reserve(VxImageBufferSize(VxPixelFormatNV12, 6, 4, 16)));
    SVxImagePlanes planes;
    VxFillImagePlanes(&planes, buffer.data(), VxPixelFormatNV12, 6, 4, 16);
    CVxComPtr<IVxVideoFrame> owning(
        new CVxHostVideoFrameWrapper(std::move(buffer), planes, VxPixelFormatNV12, 6, 4, { 1, 1 }, 1, { 1, 2 }));

    std::uint8_t callerMemory[4 * 4 * 4];
    SVxImagePlanes callerPlanes;
    VxFillImagePlanes(&callerPlanes, callerMemory, VxPixelFormatRGBA, 4, 4, 4);
    CVxComPtr<IVxVideoFrame> borrowing(
        new CVxHostVideoFrameWrapper(CVxAlignedBuffer(), callerPlanes, VxPixelFormatRGBA, 4, 4, { 2, 1 }, 0, { 1, 1 }));

    SVxImagePlanes seen;
    ASSERT_EQ(owning->GetHostPlanes(&seen), VxResultSuccess);
    EXPECT_EQ(seen.data[1], planes.data[1]);
    EXPECT_EQ(seen.lineSize[1], 16);
    EXPECT_EQ(owning->GetHostPlanes(nullptr), VxResultNullPointer);
    ASSERT_EQ(borrowing->GetHostPlanes(&seen), VxResultSuccess);
    EXPECT_EQ(seen.data[0], callerMemory);

    SVxImagePosition position = { 0, 0, 9, 9 };
    owning->GetImagePosition(&position);
    EXPECT_EQ(position.width, 6u);
    EXPECT_EQ(position.height, 4u);
    EXPECT_EQ(position.centerX, 0);
    EXPECT_EQ(position.centerY, 0);
    EXPECT_EQ(owning->GetMemoryLocation(), VxMemoryLocationHost);
    EXPECT_EQ(owning->GetDisplayRotation(), 1);
    SVxRational proxy = {};
    owning->GetProxyScale(&proxy);
    EXPECT_EQ(proxy.den, 2);
    EXPECT_EQ(borrowing->GetTexture(), nullptr);
}

} // namespace
