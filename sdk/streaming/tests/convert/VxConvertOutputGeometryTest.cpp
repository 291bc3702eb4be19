#include "VxConvertOutputGeometry_p.h"

#include <gtest/gtest.h>

namespace {

struct SGeometryCase {
    int sourceWidth;
    int sourceHeight;
    int customHeight;
    SVxConvertSize size;
    SVxConvertCrop crop;
};

} // namespace

TEST(VxConvertOutputGeometryTest, SizeAndCropFollowTheSourceAndTheCustomHeight)
{
    const SGeometryCase cases[] = {
        // Uncommon sizes round up to 16; the crop keeps the output's aspect, its x on 16 pixels.
        { 1000, 562, 0, { 1008, 576 }, { 0, 0, 982, 562 } },
        // Common sizes stay and need no crop.
        { 1920, 1080, 0, { 1920, 1080 }, { 0, 0, 1920, 1080 } },
        { 1920, 1080, 720, { 1280, 720 }, { 0, 0, 1920, 1080 } },
        // A custom height that does not shrink the picture is ignored, as is one of 1.
        { 1920, 1080, 1200, { 1920, 1080 }, { 0, 0, 1920, 1080 } },
        { 1920, 1080, 1, { 1920, 1080 }, { 0, 0, 1920, 1080 } },
        // Portrait: 1080 x 1920 scaled to 640 high is 360 x 640, 360 rounded up to 368; the
        // narrower output crops rows, top and bottom alike.
        { 1080, 1920, 640, { 368, 640 }, { 0, 20, 1080, 1878 } },
        { 320, 240, 0, { 320, 240 }, { 0, 0, 320, 240 } },
    };
    for (const SGeometryCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sourceWidth << "x" << c.sourceHeight << " custom " << c.customHeight);
        const SVxConvertSize size = VxConvertOutputSize(c.sourceWidth, c.sourceHeight, c.customHeight);
        EXPECT_EQ(size.width, c.size.width);
        EXPECT_EQ(size.height, c.size.height);
        const SVxConvertCrop crop = VxConvertCrop(c.sourceWidth, c.sourceHeight, size);
        EXPECT_EQ(crop.x, c.crop.x);
        EXPECT_EQ(crop.y, c.crop.y);
        EXPECT_EQ(crop.width, c.crop.width);
        EXPECT_EQ(crop.height, c.crop.height);
    }
}
