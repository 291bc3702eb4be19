#include "QelTextureFormat.h"

#include <gtest/gtest.h>

TEST(QelTextureFormatTest, BytesPerPixelDepthAndStencilFollowTheFormatTable)
{
    struct Case {
        std::int32_t format;
        std::uint32_t bytes;
        bool depth;
        bool stencil;
    };
    const Case cases[] = {
        { QelFormatRGBA8, 4, false, false },
        { QelFormatLuminance8, 1, false, false },
        { QelFormatRGBA16F, 8, false, false },
        { QelFormatRGBA32F, 16, false, false },
        { QelFormatDepth16, 2, true, false },
        { QelFormatDepth24, 3, true, false },
        { QelFormatDepth24Stencil8, 4, true, true },
        { QelFormatDepth32FStencil8, 8, true, true },
        { QelFormatStencil8, 1, false, true },
        { 20, 0, false, false },
        { -1, 0, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(QelTextureFormatBytesPerPixel(c.format), c.bytes);
        EXPECT_EQ(QelFormatHasDepth(c.format), c.depth);
        EXPECT_EQ(QelFormatHasStencil(c.format), c.stencil);
    }
}

TEST(QelTextureFormatTest, MipLevelsHalveEachSideDownToOne)
{
    EXPECT_EQ(QelMipLevelSize(0, { 100, 6 }), (SQelSize { 100, 6 }));
    EXPECT_EQ(QelMipLevelSize(3, { 100, 6 }), (SQelSize { 12, 1 }));
    EXPECT_EQ(QelMipLevelSize(40, { 1 << 30, 5 }), (SQelSize { 1, 1 }));
    EXPECT_EQ(QelMipLevelCount({ 1920, 1080 }), 11);
    EXPECT_EQ(QelMipLevelCount({ 1, 1 }), 1);
    EXPECT_EQ(QelMipLevelCount({ 0, 0 }), 1);
}
