// "corner pin" and "mesh warp" on llvmpipe: the reference corners and regular meshes leave the
// picture alone, a parallelogram pins the picture as the CPU model of its placement says, mirrored
// and folded shapes come from the front-culling draw, the canvases follow the points exactly, infos
// that cannot be drawn pass the input through, and the descriptor's empty info draws once filled in.
#include "WarpReference.h"

#include "CQelFeatureMask.h"
#include "CVxMeshWarpInfo.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPinWidth = 48;
constexpr int kPinHeight = 32;

// The corner ids of upper left, lower left, lower right and upper right (x; y is the id after).
constexpr std::int32_t kCorners[4] = { 500, 1100, 1700, 2300 };

class CVxCornerPinTest : public WarpEffectTest {
protected:
    SCpuImage Rendered(IVxVideoEffect* effect, IVxEffectSettings* settings, ETestRows rows = ETestRows::Uploaded,
        bool halfFloat = false)
    {
        return WarpEffectTest::Rendered(effect, settings, WarpPicture(kPinWidth, kPinHeight), rows, halfFloat);
    }

    // The reference rectangle and the points of a width x height picture centred on the origin,
    // the handles a third and two thirds along its straight edges.
    static void PinRegular(IVxEffectSettings* settings, float width, float height)
    {
        settings->SetFloatParam(100, -width / 2);
        settings->SetFloatParam(200, width / 2);
        settings->SetFloatParam(300, -height / 2);
        settings->SetFloatParam(400, height / 2);
        const CVxRefPtr<CVxMeshWarpInfo> regular = CVxMeshWarpInfo::CreateRegular(1, 1, width, height);
        SetPoints(settings, regular->units[0].points);
    }

    // The twelve points in the order of a mesh unit, which is the pin's.
    static void SetPoints(IVxEffectSettings* settings, const std::array<float, 24>& points)
    {
        for (std::size_t point = 0; point < 12; ++point) {
            settings->SetFloatParam(500 + 200 * std::int32_t(point), points[2 * point]);
            settings->SetFloatParam(600 + 200 * std::int32_t(point), points[2 * point + 1]);
        }
    }

    // Moves a corner (index into kCorners) by (dx, dy) display units, its handles with it.
    static void MoveCorner(IVxEffectSettings* settings, int corner, double dx, double dy)
    {
        for (int point = 0; point < 3; ++point) {
            const std::int32_t id = kCorners[corner] + 200 * point;
            settings->SetFloatParam(id, settings->GetFloatParam(id) + dx);
            settings->SetFloatParam(id + 100, settings->GetFloatParam(id + 100) + dy);
        }
    }
};


// The picture affinely pinned onto the parallelogram of upper left ul, upper right ur and lower
// left ll (display units about the canvas centre, y up), on a canvas of the given size.
SCpuImage Parallelogram(const SCpuImage& picture, int width, int height, Uv ul, Uv ur, Uv ll)
{
    const float ax = ur[0] - ul[0], ay = ur[1] - ul[1];
    const float bx = ll[0] - ul[0], by = ll[1] - ul[1];
    const float determinant = ax * by - ay * bx;
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        const float px = float(x) + 0.5f - float(width) / 2 - ul[0];
        const float py = float(height) / 2 - float(y) - 0.5f - ul[1];
        const float s = (px * by - py * bx) / determinant;
        const float t = (ax * py - ay * px) / determinant;
        if (s < 0 || s > 1 || t < 0 || t > 1)
            return RgbaF { 0, 0, 0, 0 };
        return picture.Bilinear(s, t);
    });
}

} // namespace

TEST_F(CVxCornerPinTest, TheReferenceCornersLeaveThePictureAloneWhateverItsRows)
{
    const CVxComPtr<IVxVideoEffect> pin = CreateEffect("corner pin");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(pin.get());
    const SCpuImage picture = WarpPicture(kPinWidth, kPinHeight);
    for (const bool bezier : { false, true }) {
        settings->SetBooleanParam(2900, bezier);
        settings->SetBooleanParam(3000, bezier);
        // The plain form keeps the picture at the defaults whatever its size; the handles of the
        // Bezier form are absolute offsets, so they are laid along the picture's own edges.
        if (bezier)
            PinRegular(settings.get(), kPinWidth, kPinHeight);
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            for (const bool halfFloat : { false, true }) {
                SCOPED_TRACE(::testing::Message() << "bezier " << bezier << " rows " << int(rows) << " half "
                                                  << halfFloat);
                EXPECT_TRUE(ImagesNear(Rendered(pin.get(), settings.get(), rows, halfFloat), picture, 0.004f));
            }
        }
    }
}

TEST_F(CVxCornerPinTest, AParallelogramPinsThePictureAsItsPlacementSays)
{
    const CVxComPtr<IVxVideoEffect> pin = CreateEffect("corner pin");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(pin.get());
    PinRegular(settings.get(), kPinWidth, kPinHeight);
    // Every point sheared right by up to 10 units at the top: a slanted frame 58 wide, its handles
    // still a third along each edge.
    std::array<float, 24> points = CVxMeshWarpInfo::CreateRegular(1, 1, kPinWidth, kPinHeight)->units[0].points;
    for (std::size_t point = 0; point < 12; ++point)
        points[2 * point] += 10.0f * (points[2 * point + 1] + kPinHeight / 2.0f) / kPinHeight;
    SetPoints(settings.get(), points);
    const SCpuImage expected
        = Parallelogram(WarpPicture(kPinWidth, kPinHeight), 58, kPinHeight, { -24 + 5, 16 }, { 24 + 5, 16 }, { -24 - 5, -16 });
    for (const bool bezier : { false, true }) {
        settings->SetBooleanParam(2900, bezier);
        const SCpuImage output = Rendered(pin.get(), settings.get());
        ASSERT_EQ(output.width, 58) << bezier;
        // The slanted edges' pixels are partly covered.
        EXPECT_LE(PixelsApart(output, expected, 0.03f), 2 * kPinHeight + 4) << bezier;
    }
}

TEST_F(CVxCornerPinTest, AMirroredShapeComesFromTheFrontCullingDraw)
{
    const CVxComPtr<IVxVideoEffect> pin = CreateEffect("corner pin");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(pin.get());
    // Left and right corners swapped: the picture mirrored.
    MoveCorner(settings.get(), 0, kPinWidth, 0);
    MoveCorner(settings.get(), 1, kPinWidth, 0);
    MoveCorner(settings.get(), 2, -kPinWidth, 0);
    MoveCorner(settings.get(), 3, -kPinWidth, 0);
    const SCpuImage picture = WarpPicture(kPinWidth, kPinHeight);
    const SCpuImage mirrored = SCpuImage::Generate(
        kPinWidth, kPinHeight, [&](int x, int y) { return picture.at(kPinWidth - 1 - x, y); });
    EXPECT_TRUE(ImagesNear(Rendered(pin.get(), settings.get()), mirrored, 0.004f));
}

TEST_F(CVxCornerPinTest, TheCanvasIsThePinnedShapesBox)
{
    const CVxComPtr<IVxVideoEffect> pin = CreateEffect("corner pin");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(pin.get());
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 100, 60, 20, -10 });
    PinRegular(settings.get(), 100, 60);
    MoveCorner(settings.get(), 2, 30, -20);
    EXPECT_EQ(OutputPosition(pin.get(), settings.get(), input.get()).width, 130u);
    EXPECT_EQ(OutputPosition(pin.get(), settings.get(), input.get()).height, 80u);
    // Handles count only for the Bezier form: the upper-right forward handle 40 above the frame.
    settings->SetFloatParam(2800, settings->GetFloatParam(2800) + 40);
    EXPECT_EQ(OutputPosition(pin.get(), settings.get(), input.get()).height, 80u);
    settings->SetBooleanParam(2900, true);
    const SVxImagePosition bezier = OutputPosition(pin.get(), settings.get(), input.get());
    EXPECT_EQ(bezier.width, 130u);
    EXPECT_EQ(bezier.height, 120u);
    settings->SetForceIdenticalPosition(true);
    const SVxImagePosition kept = OutputPosition(pin.get(), settings.get(), input.get());
    EXPECT_EQ(kept.width, 100u);
    EXPECT_EQ(kept.height, 60u);
    EXPECT_EQ(kept.centerX, 20);
}

// Anti-aliasing multisamples through the render-buffer pool, and draws plainly where the device
// cannot multisample (feature 6 off).
class CVxCornerPinAntialiasTest : public CVxCornerPinTest, public ::testing::WithParamInterface<bool> {
protected:
    CVxCornerPinAntialiasTest()
        : mask(GetParam() ? std::vector<std::int32_t> {} : std::vector<std::int32_t> { 6 })
    {
    }

    CQelFeatureMask mask;
};

TEST_P(CVxCornerPinAntialiasTest, AntialiasingKeepsTheInsideAndSoftensTheEdges)
{
    const CVxComPtr<IVxVideoEffect> pin = CreateEffect("corner pin");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(pin.get());
    PinRegular(settings.get(), kPinWidth, kPinHeight);
    MoveCorner(settings.get(), 0, 10, 0);
    MoveCorner(settings.get(), 3, 10, 0);
    const SCpuImage plain = Rendered(pin.get(), settings.get());
    settings->SetBooleanParam(3100, true);
    const SCpuImage smooth = Rendered(pin.get(), settings.get());
    EXPECT_LE(PixelsApart(plain, smooth, 0.03f), 2 * kPinHeight + 4);
    // Along a slanted edge multisampling leaves partial coverage, plain drawing none.
    int partial = 0;
    for (const RgbaF& pixel : smooth.pixels)
        partial += pixel[3] > 0.05f && pixel[3] < 0.95f ? 1 : 0;
    if (GetParam())
        EXPECT_GT(partial, kPinHeight);
    else
        EXPECT_EQ(partial, 0);
}

INSTANTIATE_TEST_SUITE_P(Multisample, CVxCornerPinAntialiasTest, ::testing::Bool());

TEST_F(CVxCornerPinTest, RegularMeshesLeaveThePictureAlone)
{
    const CVxComPtr<IVxVideoEffect> warp = CreateEffect("mesh warp");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(warp.get());
    const SCpuImage picture = WarpPicture(kPinWidth, kPinHeight);
    for (const auto& [rows, columns] : { std::pair { 1u, 1u }, std::pair { 2u, 3u }, std::pair { 8u, 8u } }) {
        settings->SetObjectParam(100, CVxMeshWarpInfo::CreateRegular(rows, columns, kPinWidth, kPinHeight).get());
        for (ETestRows order : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << rows << " x " << columns << " rows " << int(order));
            EXPECT_TRUE(ImagesNear(Rendered(warp.get(), settings.get(), order), picture, 0.004f));
        }
    }
}

TEST_F(CVxCornerPinTest, AOneUnitMeshDrawsAsTheSmoothBezierPin)
{
    const CVxComPtr<IVxVideoEffect> warp = CreateEffect("mesh warp");
    const CVxComPtr<IVxEffectSettings> warpSettings = CreateSettings(warp.get());
    const CVxComPtr<IVxVideoEffect> pin = CreateEffect("corner pin");
    const CVxComPtr<IVxEffectSettings> pinSettings = CreateSettings(pin.get());
    pinSettings->SetBooleanParam(2900, true);
    pinSettings->SetBooleanParam(3000, true);
    pinSettings->SetForceIdenticalPosition(true);
    warpSettings->SetForceIdenticalPosition(true);
    // The reference rectangle is the input's: the pin's points are the unit's, in the same order.
    pinSettings->SetFloatParam(100, -kPinWidth / 2.0);
    pinSettings->SetFloatParam(200, kPinWidth / 2.0);
    pinSettings->SetFloatParam(300, -kPinHeight / 2.0);
    pinSettings->SetFloatParam(400, kPinHeight / 2.0);
    CVxRefPtr<CVxMeshWarpInfo> info = CVxMeshWarpInfo::CreateRegular(1, 1, kPinWidth, kPinHeight);
    std::array<float, 24>& points = info->units[0].points;
    // Bend the top edge's handles down and pull the lower-right corner in.
    points[3] -= 6;
    points[23] -= 6;
    points[12] -= 5;
    points[13] += 4;
    SetPoints(pinSettings.get(), points);
    warpSettings->SetObjectParam(100, info.get());
    EXPECT_TRUE(ImagesNear(Rendered(warp.get(), warpSettings.get()), Rendered(pin.get(), pinSettings.get()), 0.02f));
}

TEST_F(CVxCornerPinTest, AMeshCanvasGrowsByItsOverhangOnly)
{
    const CVxComPtr<IVxVideoEffect> warp = CreateEffect("mesh warp");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(warp.get());
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 100, 60, 0, 0 });
    CVxRefPtr<CVxMeshWarpInfo> info = CVxMeshWarpInfo::CreateRegular(2, 2, 100, 60);
    settings->SetObjectParam(100, info.get());
    EXPECT_EQ(OutputPosition(warp.get(), settings.get(), input.get()).width, 100u);
    // The upper-right unit's corner 14 units beyond the right edge.
    info->units[1].points[18] += 14;
    const SVxImagePosition grown = OutputPosition(warp.get(), settings.get(), input.get());
    EXPECT_EQ(grown.width, 114u);
    EXPECT_EQ(grown.height, 60u);
    EXPECT_EQ(grown.centerX, 7);
}

TEST_F(CVxCornerPinTest, MeshInfosThatCannotBeDrawnPassTheInputThrough)
{
    const CVxComPtr<IVxVideoEffect> warp = CreateEffect("mesh warp");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(warp.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(WarpPicture(kPinWidth, kPinHeight));
    IVxVideoFrame* inputs[] = { input.get() };
    CVxRefPtr<CVxMeshWarpInfo> tooMany = CVxMeshWarpInfo::CreateRegular(5, 13, kPinWidth, kPinHeight);
    CVxRefPtr<CVxMeshWarpInfo> tooFew = CVxMeshWarpInfo::CreateRegular(4, 4, kPinWidth, kPinHeight);
    tooFew->units.resize(15);
    CVxRefPtr<CVxMeshWarpInfo> claimsMore = CVxMeshWarpInfo::CreateRegular(1, 1, kPinWidth, kPinHeight);
    const CVxRefPtr<CVxMeshWarpInfo> usable = CVxMeshWarpInfo::CreateRegular(8, 8, kPinWidth, kPinHeight);
    claimsMore->rows = 0x10000;
    claimsMore->columns = 0x10000;
    const struct {
        CVxMeshWarpInfo* info;
        bool passes;
    } cases[] = { { nullptr, true }, { tooMany.get(), true }, { tooFew.get(), true }, { claimsMore.get(), true },
        { usable.get(), false } };
    for (const auto& c : cases) {
        settings->SetObjectParam(100, c.info);
        std::uint32_t index = 7;
        EXPECT_EQ(warp->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes);
        // Drawn anyway, an unusable info draws the unchanged picture.
        EXPECT_TRUE(ImagesNear(Rendered(warp.get(), settings.get()), WarpPicture(kPinWidth, kPinHeight), 0.004f));
    }
}

TEST_F(CVxCornerPinTest, TheDescriptorsEmptyMeshInfoPassesThroughUntilFilledIn)
{
    const CVxComPtr<IVxVideoEffect> warp = CreateEffect("mesh warp");
    EXPECT_FALSE(CreateParamObject(warp.get(), 200));
    const CVxRefPtr<CVxRefCountedObjBase> value = CreateParamObject(warp.get(), 100);
    auto* info = dynamic_cast<CVxMeshWarpInfo*>(value.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->rows, 0u);
    EXPECT_EQ(info->columns, 0u);
    EXPECT_TRUE(info->units.empty());

    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(warp.get());
    settings->SetObjectParam(100, value.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(WarpPicture(kPinWidth, kPinHeight));
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t index = 7;
    EXPECT_TRUE(warp->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));
    EXPECT_TRUE(ImagesNear(Rendered(warp.get(), settings.get()), WarpPicture(kPinWidth, kPinHeight), 0.004f));

    // Filled in place with a bent unit, the same value now warps as a new info with those points.
    const CVxRefPtr<CVxMeshWarpInfo> bent = CVxMeshWarpInfo::CreateRegular(1, 1, kPinWidth, kPinHeight);
    bent->units[0].points[12] -= 5;
    bent->units[0].points[13] += 4;
    info->rows = bent->rows;
    info->columns = bent->columns;
    info->left = bent->left;
    info->top = bent->top;
    info->right = bent->right;
    info->bottom = bent->bottom;
    info->units = bent->units;
    EXPECT_FALSE(warp->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));
    const SCpuImage filled = Rendered(warp.get(), settings.get());
    EXPECT_FALSE(ImagesNear(filled, WarpPicture(kPinWidth, kPinHeight), 0.004f));
    const CVxComPtr<IVxEffectSettings> fresh = CreateSettings(warp.get());
    fresh->SetObjectParam(100, bent.get());
    EXPECT_TRUE(ImagesNear(filled, Rendered(warp.get(), fresh.get()), 0));
}
