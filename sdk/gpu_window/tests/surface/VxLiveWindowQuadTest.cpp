// Where the frame drawer puts a frame, against the sizes each fill mode gives written out.
#include "VxLiveWindowQuad.h"

#include "CVxLiveWindowFrameDrawer.h"
#include "SVxLiveWindowState.h"

#include <gtest/gtest.h>

namespace {

// One call and the size it must give. The rotation counts quarter turns clockwise, and width and
// height are the extent on the screen, after the turn, in pixels of the view.
struct SQuadCase {
    const char* name;
    int rotation;
    int fillMode;
    float scale;
    CVxPointF translation;
    float width;
    float height;
};

// The corners come as top left, bottom left, top right, bottom right. Both spans are signed, so a
// mirrored quad gives a negative one and fails the size check.
float spanX(const SVxLiveWindowQuad& quad)
{
    return quad.positions[2].x - quad.positions[0].x;
}

// Top minus bottom, because y grows upwards in the quad's coordinates.
float spanY(const SVxLiveWindowQuad& quad)
{
    return quad.positions[0].y - quad.positions[1].y;
}

TEST(VxLiveWindowQuadTest, EachFillModeSizesAFullHdFrameInASquareView)
{
    // Fit scales by the smaller ratio, 800 / 1920, which gives 800 x 450; crop by the larger, 800
    // / 1080, which gives 1422.222 x 800. An odd number of quarter turns swaps the sides before
    // the ratios are taken. A fill mode outside the known ones, such as 9, is treated as fit.
    const SQuadCase cases[] = {
        { "crop", 0, 0, 1, {}, 1422.222f, 800 },
        { "fit", 0, 1, 1, {}, 800, 450 },
        { "stretch", 0, 2, 1, {}, 800, 800 },
        { "turned fit", 1, 1, 1, {}, 450, 800 },
        { "turned crop", 3, 0, 1, {}, 800, 1422.222f },
        { "half turn keeps fit", 2, 1, 1, {}, 800, 450 },
        { "other modes fit", 0, 9, 1, {}, 800, 450 },
    };
    for (const SQuadCase& c : cases) {
        SVxLiveWindowFrameShape frame { 1920, 1080, { 1, 1 }, c.rotation, false };
        const SVxLiveWindowQuad quad = VxLiveWindowFrameQuad(frame, 800, 800, c.fillMode, c.scale, c.translation);
        EXPECT_NEAR(spanX(quad), c.width, 0.01f) << c.name;
        EXPECT_NEAR(spanY(quad), c.height, 0.01f) << c.name;
        // Centred, in strip order.
        EXPECT_FLOAT_EQ(quad.positions[0].x, -quad.positions[3].x) << c.name;
        EXPECT_FLOAT_EQ(quad.positions[0].y, -quad.positions[3].y) << c.name;
        EXPECT_FLOAT_EQ(quad.positions[0].x, quad.positions[1].x) << c.name;
        EXPECT_FLOAT_EQ(quad.positions[0].y, quad.positions[2].y) << c.name;
    }
}

TEST(VxLiveWindowQuadTest, APixelAspectWidensThePicture)
{
    // 720 x 576 at 16:15 shows as 768 x 576: fit in 800 x 800 gives 800 x 600.
    SVxLiveWindowFrameShape frame { 720, 576, { 16, 15 }, 0, false };
    // If the pixel aspect were left out, 720 x 576 would be 5:4 and the height 640.
    const SVxLiveWindowQuad quad = VxLiveWindowFrameQuad(frame, 800, 800, 1, 1, {});
    EXPECT_NEAR(spanX(quad), 800, 0.01f);
    EXPECT_NEAR(spanY(quad), 600, 0.01f);
}

TEST(VxLiveWindowQuadTest, FreestyleScalesTheWidthFittedPictureAndMovesItDownForPositiveY)
{
    SVxLiveWindowFrameShape frame { 1920, 1080, { 1, 1 }, 0, false };
    const SVxLiveWindowQuad quad = VxLiveWindowFrameQuad(frame, 800, 800, 3, 2, { 10, 20 });
    // Fitted to the width the frame is 800 x 450, and twice that is 1600 x 900, with edges at ±800
    // and ±450. Moving by 10 gives -790 and 810. Moving down by 20 subtracts from y, which gives
    // 430 and -470.
    const CVxPointF expected[4] = { { -790, 430 }, { -790, -470 }, { 810, 430 }, { 810, -470 } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad.positions[i].x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(quad.positions[i].y, expected[i].y, 0.01f) << i;
    }
}

TEST(VxLiveWindowQuadTest, TextureCoordinatesTurnThePictureUprightWhicheverWayItsRowsRun)
{
    // Which picture corner (u, v with v from the picture's top) lands on each screen corner.
    const struct {
        // The rotation 5 is not taken modulo 4: it would then equal 1, but the last case expects
        // the picture unturned.
        int rotation;
        CVxPointF topLeft;
        CVxPointF topRight;
    } cases[] = {
        { 0, { 0, 0 }, { 1, 0 } },
        { 1, { 0, 1 }, { 0, 0 } },
        { 2, { 1, 1 }, { 0, 1 } },
        { 3, { 1, 0 }, { 1, 1 } },
        { 5, { 0, 0 }, { 1, 0 } },
    };
    for (const auto& c : cases) {
        for (const bool upsideDown : { false, true }) {
            SVxLiveWindowFrameShape frame { 64, 32, { 1, 1 }, c.rotation, upsideDown };
            const SVxLiveWindowQuad quad = VxLiveWindowFrameQuad(frame, 100, 100, 2, 1, {});
            // GL's t counts from the first stored row: the picture's top when the rows run top-down.
            const auto pictureV = [upsideDown](float t) { return upsideDown ? t : 1 - t; };
            EXPECT_FLOAT_EQ(quad.texCoords[0].x, c.topLeft.x) << c.rotation;
            EXPECT_FLOAT_EQ(pictureV(quad.texCoords[0].y), c.topLeft.y) << c.rotation << upsideDown;
            EXPECT_FLOAT_EQ(quad.texCoords[2].x, c.topRight.x) << c.rotation;
            EXPECT_FLOAT_EQ(pictureV(quad.texCoords[2].y), c.topRight.y) << c.rotation << upsideDown;
        }
    }
}

TEST(VxLiveWindowQuadTest, OnlyDisplayModeTwoDrawsThroughToneMapping)
{
    EXPECT_EQ(VxDrawerModeForDisplayMode(SVxLiveWindowState::DisplayModeSDR), CVxLiveWindowFrameDrawer::ModePlain);
    // Depending on the device is no drawing mode of its own. Tone mapping is drawn only once the
    // state holds the tone-mapping mode, which the widget puts there when it finds no HDR.
    EXPECT_EQ(
        VxDrawerModeForDisplayMode(SVxLiveWindowState::DisplayModeDependDevice), CVxLiveWindowFrameDrawer::ModePlain);
    EXPECT_EQ(VxDrawerModeForDisplayMode(SVxLiveWindowState::DisplayModeToneMappingSDR),
        CVxLiveWindowFrameDrawer::ModeToneMapping);
}

} // namespace
