#include "VxcImageBuffer.h"
#include "VxPixelFormat.h"
#include "VxcImageRects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(VxcImageBufferTest, CapacityGrowsOnlyInStepsOfThe32KiBGranule)
{
    VxcImageBuffer buffer;
    const std::vector<int> formats { VxPixelFormatNV12, VxPixelFormatNV21, VxPixelFormatYUV420P, VxPixelFormatRGBA };
    EXPECT_FALSE(buffer.ensureCapacity(0, 480, formats));
    EXPECT_FALSE(buffer.ensureCapacity(640, 480, {}));
    ASSERT_TRUE(buffer.ensureCapacity(640, 480, formats));
    std::size_t largest = 0;
    for (int format : formats)
        largest = std::max<std::size_t>(largest, VxImageBufferSize(format, 640, 480, 64));
    EXPECT_EQ(buffer.memory.capacity(), (largest + 32767) / 32768 * 32768);
    const std::uint8_t* const block = buffer.memory.data();
    ASSERT_TRUE(buffer.ensureCapacity(320, 240, formats));
    EXPECT_EQ(buffer.memory.data(), block);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);

    ASSERT_TRUE(buffer.setGeometry(VxPixelFormatNV12, 640, 480, 3));
    EXPECT_EQ(buffer.planes.data[0], block);
    EXPECT_EQ(buffer.planes.lineSize[0], 640);
    EXPECT_EQ(buffer.rotation, 3);
    // A picture larger than the block is refused and the geometry kept.
    EXPECT_FALSE(buffer.setGeometry(VxPixelFormatRGBA, 1280, 720));
    EXPECT_EQ(buffer.width, 640);
    EXPECT_EQ(buffer.pixelFormat, VxPixelFormatNV12);
}

TEST(VxcImageBufferTest, RectanglesAreMadeEvenAndPlanesMovedToTheirCorner)
{
    const SVxcRect even = evenRect({ -3, 5, 100, 51 });
    EXPECT_EQ(even.left, 0);
    EXPECT_EQ(even.top, 4);
    EXPECT_EQ(even.right, 99);
    EXPECT_EQ(even.bottom, 51);
    const SVxcRect inward = evenRectInward({ 3, 5, 100, 51 });
    EXPECT_EQ(inward.left, 4);
    EXPECT_EQ(inward.top, 6);
    EXPECT_EQ(inward.right, 99);
    EXPECT_EQ(inward.bottom, 51);

    std::uint8_t bytes[4096];
    SVxImagePlanes image;
    image.data[0] = bytes;
    image.data[1] = bytes + 1000;
    image.data[2] = bytes + 2000;
    image.lineSize[0] = 64;
    image.lineSize[1] = 32;
    image.lineSize[2] = 16;
    struct SCropCase {
        int format;
        std::ptrdiff_t offsets[3];
    };
    const SCropCase cases[] = {
        { VxPixelFormatNV12, { 5 * 64 + 6, 1000 + 2 * 32 + 6, -1 } },
        { VxPixelFormatYUV420P, { 5 * 64 + 6, 1000 + 2 * 32 + 3, 2000 + 2 * 16 + 3 } },
        { VxPixelFormatBGRA, { 5 * 64 + 24, -1, -1 } },
    };
    for (const SCropCase& crop : cases) {
        SVxImagePlanes result;
        cropPlanes(image, { 6, 5, 20, 20 }, crop.format, &result);
        for (int plane = 0; plane < 3; ++plane)
            EXPECT_EQ(result.data[plane] ? result.data[plane] - bytes : -1, crop.offsets[plane])
                << crop.format << " " << plane;
    }
}

TEST(VxcImageBufferTest, RowsAreCopiedAndTheRestFilled)
{
    const std::uint8_t source[] = { 1, 2, 3, 9, 4, 5, 6, 9 };
    std::uint8_t destination[3 * 5];
    copyRowsWithFill(destination, 3, 5, source, 3, 2, 4, 127, 1);
    const std::uint8_t expected[] = { 1, 2, 3, 127, 127, 4, 5, 6, 127, 127, 127, 127, 127, 127, 127 };
    EXPECT_TRUE(std::equal(std::begin(destination), std::end(destination), std::begin(expected)));
}

} // namespace
