// Whether a clip frame needs fitting into the timeline's geometry, and the aspect windows of
// captured images.
#include "VxFrameFitting.h"
#include "CBareVideoFrame.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

namespace {

CVxComPtr<IVxVideoFrame> clipFrame(unsigned width, unsigned height, SVxRational aspect, SVxRational proxy, int rotation)
{
    SVxVideoFrameShape shape;
    shape.pixelFormat = VxPixelFormatTextureRGBA8;
    shape.memoryLocation = VxMemoryLocationGpu;
    shape.imagePosition = { width, height, 0, 0 };
    shape.pixelAspectRatio = aspect;
    SVxVideoFrameMetadata metadata;
    metadata.proxyScale = proxy;
    metadata.displayRotation = rotation;
    return CVxComPtr<IVxVideoFrame>(new CBareVideoFrame(shape, metadata));
}

} // namespace

TEST(VxFrameFittingTest, OnlyAFrameOfTheTargetsOwnGeometryGoesUnfitted)
{
    SVxTargetGeometry timeline;
    timeline.width = 1920;
    timeline.height = 1088;
    struct SCase {
        unsigned width, height;
        SVxRational aspect, proxy;
        int rotation;
        bool disableAmbiguousCrop;
        bool needsFit, fill;
    };
    const SCase cases[] = {
        { 1920, 1088, { 1, 1 }, { 1, 1 }, 0, false, false, false },
        // Equal ratios written differently are the same ratio.
        { 1920, 1088, { 2, 2 }, { 3, 3 }, 0, false, false, false },
        // Within 0.05 of the target's aspect: filled, unless that crop is ruled out.
        { 1920, 1080, { 1, 1 }, { 1, 1 }, 0, false, true, true },
        { 1920, 1080, { 1, 1 }, { 1, 1 }, 0, true, true, false },
        { 1440, 1080, { 1, 1 }, { 1, 1 }, 0, false, true, false },
        // Anamorphic 4:3 pixels make a 1440-wide frame 16:9 on screen.
        { 1440, 1080, { 4, 3 }, { 1, 1 }, 0, false, true, true },
        // Turned a quarter, a portrait frame shows as landscape.
        { 1088, 1920, { 1, 1 }, { 1, 1 }, 1, false, true, true },
        { 1920, 1088, { 1, 1 }, { 1, 1 }, 2, false, true, true },
        { 1920, 1088, { 1, 1 }, { 1, 2 }, 0, false, true, true },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " aspect " << c.aspect.num << "/"
                                        << c.aspect.den << " rotation " << c.rotation);
        const auto frame = clipFrame(c.width, c.height, c.aspect, c.proxy, c.rotation);
        bool fill = !c.fill;
        EXPECT_EQ(VxFrameNeedsFit(frame.get(), timeline, c.disableAmbiguousCrop, &fill), c.needsFit);
        EXPECT_EQ(fill, c.fill);
    }
}

TEST(VxFrameFittingTest, TheAspectWindowIsTheLargestEvenOneInsideTheTurnedSize)
{
    struct SCase {
        std::uint32_t width, height;
        int rotation;
        SVxRational aspect;
        std::uint32_t expectedWidth, expectedHeight;
    };
    const SCase cases[] = {
        { 1280, 720, 0, { 1, 1 }, 720, 720 },
        { 1280, 720, 0, { 4, 3 }, 960, 720 },
        { 1280, 720, 1, { 1, 1 }, 720, 720 },
        { 1280, 720, 1, { 16, 9 }, 720, 406 },
        { 1280, 720, 0, { 9, 16 }, 406, 720 },
        // An odd rounding goes up to even, but never past the size.
        { 101, 100, 0, { 101, 100 }, 101, 100 },
        { 640, 480, 0, { 0, 1 }, 640, 480 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " rotation " << c.rotation << " to "
                                        << c.aspect.num << ":" << c.aspect.den);
        const SVxFrameFormat format = VxFitSizeToAspect(c.width, c.height, c.rotation, c.aspect);
        EXPECT_EQ(format.width, c.expectedWidth);
        EXPECT_EQ(format.height, c.expectedHeight);
        EXPECT_EQ(format.pixelAspectRatio.num, 1);
        EXPECT_EQ(format.proxyScale.den, 1);
        EXPECT_EQ(format.displayRotation, 0);
    }
}
