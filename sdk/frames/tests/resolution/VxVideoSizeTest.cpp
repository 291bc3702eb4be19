/*
 * Pins the size arithmetic for video: applying a proxy scale, enlarging to the Full HD box, and
 * three ways to fit one size to another. The functions differ in whether they may enlarge, whether
 * the box turns to the orientation of the image, and whether the smaller or the larger side ratio
 * wins. They also answer unusable input differently: the input unchanged, -1 x -1 or 0 x 0. The
 * tables keep those differences apart.
 */
#include "VxVideoSize.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

// GoogleTest prints the sizes of a failed comparison through this operator. It stands outside the
// unnamed namespace because argument-dependent lookup searches the namespace of SVxVideoSize, the
// global one.
std::ostream& operator<<(std::ostream& stream, const SVxVideoSize& size)
{
    return stream << size.width << "x" << size.height;
}

namespace {

TEST(VxVideoSizeTest, ProxyScaleRoundsChangedSidesUpToFourAndKeepsAFloor)
{
    // A changed side is rounded up to a multiple of 4 and then raised to at least 128 or 72. For
    // 1280 x 720 by 1/3, 426.67 becomes 428 while 240 is already a multiple.
    struct SCase {
        int width, height;
        SVxRational scale;
        int scaledWidth, scaledHeight;
    } cases[] = {
        { 1920, 1080, { 1, 2 }, 960, 540 },
        { 1920, 1080, { 1, 16 }, 128, 72 }, // 120 x 68 is below the floor
        { 1000, 562, { 1, 4 }, 252, 144 }, // 250 x 141 rounded up
        { 1920, 1080, { 1, 1 }, 1920, 1080 },
        { 1921, 1081, { 2, 2 }, 1921, 1081 }, // unchanged sides are not rounded
        { 1280, 720, { 1, 3 }, 428, 240 },
        { 500, 280, { 1, 4 }, 128, 72 }, // 125 x 70 rounded up to 128 x 72
        { 100, 50, { 2, 1 }, 200, 100 },
    };
    for (const SCase& c : cases) {
        const SVxVideoResolution resolution = { c.width, c.height, { 16, 15 }, { 1, 1 }, 10 };
        const SVxVideoResolution scaled = VxApplyProxyScale(resolution, c.scale);
        EXPECT_EQ(scaled.width, c.scaledWidth)
            << c.width << "x" << c.height << " by " << c.scale.num << "/" << c.scale.den;
        EXPECT_EQ(scaled.height, c.scaledHeight)
            << c.width << "x" << c.height << " by " << c.scale.num << "/" << c.scale.den;
        // The applied scale is recorded as given, so 2/2 is not reduced to 1/1.
        EXPECT_EQ(scaled.proxyScale.num, c.scale.num);
        EXPECT_EQ(scaled.proxyScale.den, c.scale.den);
        EXPECT_EQ(scaled.pixelAspectRatio.num, 16);
        EXPECT_EQ(scaled.bitDepth, 10);
    }
}

TEST(VxVideoSizeTest, ProxyScaleThatCannotApplyLeavesTheResolution)
{
    // The resolution starts with a scale of 1/2, so a denominator of 2 afterwards shows that the
    // refused scale was not recorded. -1/-2 is refused although its quotient is positive, and
    // INT_MAX/1 would push the width past int.
    const SVxVideoResolution resolution = { 1920, 1080, { 1, 1 }, { 1, 2 }, 8 };
    for (const SVxRational& scale :
        { SVxRational { 1, 0 }, SVxRational { 0, 1 }, SVxRational { -1, -2 }, SVxRational { INT_MAX, 1 } }) {
        const SVxVideoResolution result = VxApplyProxyScale(resolution, scale);
        EXPECT_EQ(result.width, 1920) << scale.num << "/" << scale.den;
        EXPECT_EQ(result.height, 1080);
        EXPECT_EQ(result.proxyScale.den, 2) << "the old scale stays recorded";
    }
}

TEST(VxVideoSizeTest, SmallSizesAreEnlargedToTheFullHdBox)
{
    // The smaller side ratio decides: 640 x 480 could grow by 3 or by 2.25, and 2.25 gives 1440 x
    // 1080. A portrait size is measured against 1080 x 1920.
    struct SCase {
        int width, height;
        SVxVideoSize result;
    } cases[] = {
        { 640, 480, { 1440, 1080 } }, { 480, 640, { 1080, 1440 } }, { 1920, 1080, { 1920, 1080 } },
        { 3840, 2160, { 3840, 2160 } }, { 1280, 720, { 1920, 1080 } }, { 100, 100, { 1080, 1080 } },
        { 1919, 1080, { 1919, 1080 } }, // already touches the box
        { 0, 480, { 0, 480 } }, { -640, 480, { -640, 480 } },
        { 65536, 65536, { 65536, 65536 } }, // the pixel count would wrap in 32 bits
    };
    for (const SCase& c : cases)
        EXPECT_EQ(VxScaleUpToFullHd(c.width, c.height), c.result) << c.width << "x" << c.height;
}

TEST(VxVideoSizeTest, FitWithinShrinksIntoTheTurnedLimit)
{
    // -1 x -1 stands both for a size that already fits and for unusable input. In the third row
    // the limit turns to 1920 x 1080, and the smaller of 0.48 and 0.36 gives 1440 x 1080.
    struct SCase {
        SVxVideoSize limit, size, result;
    } cases[] = {
        { { 1920, 1080 }, { 3840, 2160 }, { 1920, 1080 } },
        { { 1920, 1080 }, { 2160, 3840 }, { 1080, 1920 } }, // the limit turns with the size
        { { 1080, 1920 }, { 4000, 3000 }, { 1440, 1080 } },
        { { 1920, 1080 }, { 1280, 720 }, { -1, -1 } }, // already fits
        { { 1920, 1080 }, { 1920, 1080 }, { -1, -1 } },
        { { 1000, 1000 }, { 1001, 3 }, { 1000, 3 } },
        { { 0, 1080 }, { 3840, 2160 }, { -1, -1 } },
        { { 1920, 1080 }, { 3840, -2160 }, { -1, -1 } },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(VxFitSizeWithin(c.limit, c.size), c.result) << c.limit << " " << c.size;
}

TEST(VxVideoSizeTest, CoverWithinShrinksJustEnoughToCoverTheTurnedLimit)
{
    const struct {
        SVxVideoSize requested;
        SVxVideoSize image;
        SVxVideoSize expected;
    } cases[] = {
        { { 1920, 1080 }, { 4000, 3000 }, { 1920, 1440 } }, // the larger ratio wins: 0.48 over 0.36
        { { 1920, 1080 }, { 3000, 4000 }, { 1440, 1920 } }, // the box turns to the portrait image
        { { 1080, 1920 }, { 4000, 3000 }, { 1920, 1440 } },
        { { 1000, 1000 }, { 3000, 1000 }, { -1, -1 } }, // the short side already fits exactly
        { { 500, 500 }, { 3001, 2000 }, { 750, 500 } }, // 750.25 rounds down
        { { 501, 501 }, { 3001, 2000 }, { 752, 501 } }, // 751.75 rounds up
        { { 333, 100 }, { 1000, 1000 }, { 333, 333 } },
        { { 1920, 1080 }, { 1000, 800 }, { -1, -1 } }, // never enlarged
        { { 1000, 800 }, { 1000, 800 }, { -1, -1 } },
        { { -1, -1 }, { 4000, 3000 }, { -1, -1 } },
        { { 0, 1080 }, { 4000, 3000 }, { -1, -1 } },
        { { 1920, 1080 }, { 0, 3000 }, { -1, -1 } },
    };
    for (const auto& c : cases) {
        const SVxVideoSize fitted = VxCoverSizeWithin(c.requested, c.image);
        EXPECT_TRUE(fitted == c.expected) << c.requested.width << "x" << c.requested.height << " of " << c.image.width
                                          << "x" << c.image.height << " gave " << fitted.width << "x" << fitted.height;
    }
}

TEST(VxVideoSizeTest, FitInsideTouchesTheBoxWithoutTurningIt)
{
    // The size comes first and the box second, the reverse of the two functions above. 2160 x 3840
    // shrinks by 0.28125, and 607.5 rounds up to 608.
    struct SCase {
        SVxVideoSize size, box, result;
    } cases[] = {
        { { 3840, 2160 }, { 1280, 1280 }, { 1280, 720 } },
        { { 2160, 3840 }, { 1920, 1080 }, { 608, 1080 } }, // the box keeps its orientation
        { { 640, 360 }, { 1920, 1920 }, { 1920, 1080 } }, // enlarged
        { { 1920, 1080 }, { 1920, 1080 }, { 1920, 1080 } },
        { { 1000, 3 }, { 100, 100 }, { 100, 0 } }, // a side may round away
        { { 0, 1080 }, { 1920, 1080 }, { 0, 0 } },
        { { 1920, 1080 }, { 1920, -1 }, { 0, 0 } },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(VxFitSizeInside(c.size, c.box), c.result) << c.size << " " << c.box;
}

} // namespace
