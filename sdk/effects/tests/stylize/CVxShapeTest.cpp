// "shape": its path and gradient texts, rectangle and ellipse outlines and placement, and on
// llvmpipe the filled shape over a copy of the input against a CPU coverage reference, the gradient
// across it and the outline kept in the context while the shape stays the same; placements that
// overflow single precision drawn as the input alone, with a failure.
#include "CVxShapeContext_p.h"
#include "CVxShape_p.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "VxRenderVideoEffect.h"
#include "VxShapeDescriptions_p.h"
#include "VxShapePlacement_p.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

class CVxShapeTest : public GpuEffectTest {
protected:
    // The shape rendered with a context of its own, as the engine renders it.
    SCpuImage RenderShape(IVxVideoEffect* shape, IVxVideoFrame* input, IVxEffectSettings* settings)
    {
        // Each call makes a new context, so no outline is carried from one render to the next.
        IVxEffectContext* made = nullptr;
        // The method returns a value, and the ASSERT macros can only be used in functions
        // returning void.
        EXPECT_EQ(shape->CreateEffectContext(false, &made), VxResultSuccess);
        const CVxComPtr<IVxEffectContext> context(made);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderOnUnion(shape, { input }, settings, context.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        // Without an output the image is empty, so callers check the width before they read single
        // pixels.
        return output ? Read(output.get()) : SCpuImage();
    }
};

std::vector<CVxPointF> PointsOf(const char* text)
{
    CVxRefPtr<CVxGraphicsPath> path(new CVxGraphicsPath);
    VxReadShapePath(CVxString(text), *path);
    // The points are returned by value and so outlive the path, which is released when the
    // function ends.
    return path->points();
}

void ExpectPoints(const std::vector<CVxPointF>& actual, const std::vector<CVxPointF>& expected)
{
    // A mismatch ends this helper before the loop can index past the shorter list, but the calling
    // test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << i;
    }
}

// A grey frame of 64 x 48.
SCpuImage Grey()
{
    // 0.4 is exactly 102 / 255, so 8 bits hold it without loss. That is what allows a comparison
    // with a tolerance of 0 later on.
    return SCpuImage::Generate(64, 48, [](int, int) { return RgbaF { 0.4f, 0.4f, 0.4f, 1.0f }; });
}

// Whether the pixel's centre lies in the triangle (-20, -20), (20, -20), (-20, 20) of a 64 x 48
// frame, y up from its centre.
bool InTriangle(int x, int y)
{
    // Pixel (14, 40) has its centre at (-17.5, -16.5), inside the triangle. Pixel (50, 5) has it
    // at (18.5, 18.5), outside. The tests below probe both.
    const float px = float(x) + 0.5f - 32.0f;
    const float py = 24.0f - (float(y) + 0.5f);
    return px >= -20 && py >= -20 && px + py <= 0;
}

} // namespace

TEST(VxShapeDescriptionsTest, ReadsPathCommandsAndSkipsBrokenPieces)
{
    const std::vector<CVxPointF> triangle { { 0, 0 }, { 100, 0 }, { 0, 100 } };
    ExpectPoints(PointsOf("M(0,0);L(100,0);L(0,100)"), triangle);
    // Lower case does not mean relative as it does in SVG: the last point is (0, 100), not (100,
    // 100).
    ExpectPoints(PointsOf(" m(0,0) ;; l(100,0);l(0,100) "), triangle);
    // A blank before the parenthesis, three numbers for a line, an unknown letter, no parenthesis.
    ExpectPoints(PointsOf("M(0,0);L (5,5);L(1,2,3);L(100,0);X(1,1);L0,0;L(0,100)"), triangle);
    // Control points are listed along with end points: one for the move, two for the quadratic and
    // three for the cubic curve.
    ExpectPoints(PointsOf("M(0,0);Q(1,2,3,4);C(1,2,3,4,5,6)"),
        { { 0, 0 }, { 1, 2 }, { 3, 4 }, { 1, 2 }, { 3, 4 }, { 5, 6 } });
    // Not numbers, and a number beyond single precision, count as 0.
    ExpectPoints(PointsOf("M(abc,1);L(2,1e40);L(,,3,,4,)"), { { 0, 1 }, { 2, 0 }, { 3, 4 } });
    EXPECT_TRUE(PointsOf("").empty());
    // An unfinished move must add no point at all, not one at the origin.
    EXPECT_TRUE(PointsOf(";;(;M(;M)").empty());
}

TEST(VxShapeDescriptionsTest, ReadsGradientsPieceByPiece)
{
    SVxPathPaint paint;
    // Semicolons separate the start point, the end point and the stops. Within the stops, bars
    // separate colours and positions by turns, so four parts make two stops.
    VxReadShapeGradient(CVxString("(-100,0);(100,0);(1,0,0,1|0|0,0,1,1|1)"), paint);
    EXPECT_FLOAT_EQ(paint.gradientStart.x, -100);
    EXPECT_FLOAT_EQ(paint.gradientEnd.x, 100);
    ASSERT_EQ(paint.stops.size(), 2u);
    EXPECT_FLOAT_EQ(paint.stops[0].color.red, 1);
    EXPECT_FLOAT_EQ(paint.stops[1].color.blue, 1);
    EXPECT_FLOAT_EQ(paint.stops[1].position, 1);

    // Every text gets a new paint, because pieces that are not read leave the old values in place.
    SVxPathPaint twoPieces;
    VxReadShapeGradient(CVxString("(-100,5);(100,0)"), twoPieces);
    EXPECT_FLOAT_EQ(twoPieces.gradientStart.y, 5);
    EXPECT_TRUE(twoPieces.stops.empty());
    // A broken start leaves everything; a stop colour without a position is dropped.
    SVxPathPaint broken;
    VxReadShapeGradient(CVxString("-100,0);(100,0);(1,0,0,1|0)"), broken);
    // The end piece is well formed in itself, yet x stays 0: a start that cannot be read also
    // stops the pieces after it.
    EXPECT_FLOAT_EQ(broken.gradientEnd.x, 0);
    EXPECT_TRUE(broken.stops.empty());
    SVxPathPaint unpaired;
    VxReadShapeGradient(CVxString("(0,0);(1,0);(1,0,0,1|0|0,1,0,1)"), unpaired);
    EXPECT_EQ(unpaired.stops.size(), 1u);
}

TEST(VxShapeDescriptionsTest, RectanglesRoundTheirCornersToHalfTheShorterSideAndEllipsesFitTheBox)
{
    CVxRefPtr<CVxGraphicsPath> rounded(new CVxGraphicsPath);
    // The radius of 80 is cut to 50, half of the height. The 15 points are the starting one, two
    // straight lines for top and bottom, and four corner curves of three points each.
    VxBuildShapeRectangle(0, 0, 200, 100, 80, *rounded);
    // Semicircular ends: the straight top runs from -50 to 50.
    // The sides between the ends have no length and add no lines.
    ASSERT_EQ(rounded->points().size(), 15u);
    EXPECT_FLOAT_EQ(rounded->points()[0].x, -50);
    EXPECT_FLOAT_EQ(rounded->points()[0].y, 50);
    EXPECT_FLOAT_EQ(rounded->points()[1].x, 50);
    // Point 4 ends the first corner curve. With a radius of 50 that curve uses up the whole upper
    // half of the side and ends at mid-height.
    EXPECT_FLOAT_EQ(rounded->points()[4].y, 0);

    CVxRefPtr<CVxGraphicsPath> sharp(new CVxGraphicsPath);
    // So small a radius counts as none, which leaves four corners and a return to the first. The
    // box is given by its centre and size: x from 0 to 20, y from -5 to 5.
    VxBuildShapeRectangle(10, 0, 20, 10, 0.000001f, *sharp);
    ExpectPoints(sharp->points(), { { 0, 5 }, { 20, 5 }, { 20, -5 }, { 0, -5 }, { 0, 5 } });

    CVxRefPtr<CVxGraphicsPath> ellipse(new CVxGraphicsPath);
    VxBuildShapeEllipse(0, 0, 40, 20, *ellipse);
    // One starting point and four curves of three points each. Points 3 and 6 end the first two
    // quarters, at the right and at the bottom.
    ASSERT_EQ(ellipse->points().size(), 13u);
    EXPECT_FLOAT_EQ(ellipse->points()[3].x, 20);
    EXPECT_FLOAT_EQ(ellipse->points()[6].y, -10);
}

TEST_F(CVxShapeTest, PlacesTheShapeByAnchorScaleRotationTranslationAndMatrix)
{
    const CVxComPtr<IVxVideoEffect> shape = CreateEffect("shape");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(shape.get());
    settings->SetFloatParam(600, 90.0);
    // The angle is in degrees, and a positive one takes the x axis to the y axis.
    const CVxPointF turned = VxShapeTransform(settings.get()).map({ 1, 0 });
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
    settings->SetFloatParam(600, 0.000001);
    // The sine of this angle is about 1.7e-8, which a comparison with 0 by EXPECT_FLOAT_EQ
    // rejects, so the angle must be treated as none.
    EXPECT_FLOAT_EQ(VxShapeTransform(settings.get()).map({ 1, 0 }).y, 0);

    // Moved by -anchor, scaled, moved back and by the translation.
    settings->SetFloatParam(200, 10.0);
    settings->SetFloatParam(400, 2.0);
    settings->SetFloatParam(700, 5.0);
    // (11 - 10) * 2 + 10 + 5 = 17. The anchor itself would move by the translation alone.
    EXPECT_FLOAT_EQ(VxShapeTransform(settings.get()).map({ 11, 0 }).x, 17);
    // Five floats are no matrix; six are.
    const float matrix[6] = { 1, 0, 0, 0, 3, 0 };
    // The fifth number would triple y, so a y that stays 1 shows that the short array is ignored.
    settings->SetFloatArrayParam(-100, matrix, 5);
    EXPECT_FLOAT_EQ(VxShapeTransform(settings.get()).map({ 11, 1 }).y, 1);
    // New settings keep the anchor, scale and translation set above out of the matrix check.
    const CVxComPtr<IVxEffectSettings> withMatrix = CreateSettings(shape.get());
    withMatrix->SetFloatArrayParam(-100, matrix, 6);
    EXPECT_FLOAT_EQ(VxShapeTransform(withMatrix.get()).map({ 11, 1 }).y, 3);
}

TEST_F(CVxShapeTest, APlacementThatOverflowsLeavesTheInputAndFails)
{
    const CVxComPtr<IVxVideoEffect> shape = CreateEffect("shape");
    const char* const triangle = "M(-20,-20);l(20,-20);L(-20,20)";
    const CVxRefPtr<CVxGraphicsPath> path(new CVxGraphicsPath);
    VxReadShapePath(CVxString(triangle), *path);
    const float red[4] = { 1, 0, 0, 1 };
    // The corners lie 20 units from the origin, so 3e38 times 20 passes the single precision limit
    // of about 3.4e38. With 1e29 the result is 2e30, which is finite but must still be refused.
    const struct {
        const char* name;
        std::array<float, 6> matrix;
        double translateX;
        bool fits;
    } cases[] = {
        { "plain", { 1, 0, 0, 0, 1, 0 }, 0, true },
        // The GPU clips where w crosses zero: nothing overflows before that.
        { "projective", { 1, 0, 0.1f, 0, 1, 0 }, 0, true },
        { "huge, moved: infinite", { 3e38f, 0, 0, 0, 3e38f, 0 }, 100, false },
        { "huge, mirrored and moved: infinite and NaN", { -3e38f, 3e38f, 0, 3e38f, 3e38f, 0 }, 100, false },
        { "finite, but its points are not far inside single precision", { 1e29f, 0, 0, 0, 1, 0 }, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(shape.get());
        settings->SetMenuParam(100, 2);
        settings->SetStringParam(1400, CVxString(triangle));
        settings->SetColorParam(1600, red);
        settings->SetFloatParam(700, c.translateX);
        settings->SetFloatArrayParam(-100, c.matrix.data(), 6);
        // The placement check is tested directly as well as through the render, so a failing case
        // shows which of the two went wrong.
        EXPECT_EQ(VxShapePlacementFits(VxShapeTransform(settings.get()), *path), c.fits);

        // Each case has a new context, so an outline kept from an earlier one cannot affect it.
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(shape->CreateEffectContext(false, &made), VxResultSuccess);
        const CVxComPtr<IVxEffectContext> context(made);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(Grey());
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 64, 48, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        const SVxDefaultGeometry fallback { 64, 48, { 1, 1 }, { 1, 1 } };
        // The render reports failure and must still fill the output. The zero tolerance below then
        // demands an exact copy of the input.
        EXPECT_EQ(
            RenderVideoEffectToFrame(shape.get(), inputs, 1, settings.get(), context.get(), 0, &fallback, output.get()),
            c.fits ? VxResultSuccess : VxResultFailure);
        const SCpuImage out = Read(output.get());
        if (c.fits)
            EXPECT_EQ(out.at(14, 40)[0], 1.0f);
        else
            EXPECT_TRUE(ImagesNear(out, Grey(), 0));
    }
}

TEST_F(CVxShapeTest, FillsThePathOverACopyOfTheInput)
{
    const CVxComPtr<IVxVideoEffect> shape = CreateEffect("shape");
    const SCpuImage grey = Grey();
    const float red[4] = { 1, 0, 0, 1 };
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        for (const bool halfFloat : { false, true }) {
            SCOPED_TRACE(::testing::Message() << int(rows) << " " << halfFloat);
            const CVxComPtr<IVxEffectSettings> settings = CreateSettings(shape.get());
            settings->SetMenuParam(100, 2);
            settings->SetStringParam(1400, CVxString("M(-20,-20);l(20,-20);L(-20,20)"));
            settings->SetColorParam(1600, red);
            settings->SetBooleanParam(1800, false);
            const SCpuImage out = RenderShape(shape.get(), FrameOf(grey, rows, halfFloat).get(), settings.get());
            ASSERT_EQ(out.width, 64);
            // This counts channels, not pixels. Centres with x - y = 8 lie exactly on the
            // diagonal, 40 of them along the triangle. Each can differ in red, green and blue but
            // not in alpha, which is 1 either way, hence the limit of 3 * 40.
            int wrong = 0;
            for (int y = 0; y < out.height; ++y) {
                for (int x = 0; x < out.width; ++x) {
                    const RgbaF expected = InTriangle(x, y) ? RgbaF { 1, 0, 0, 1 } : grey.at(x, y);
                    for (int c = 0; c < 4; ++c)
                        wrong += std::fabs(out.at(x, y)[c] - expected[c]) > 2.0f / 255 ? 1 : 0;
                }
            }
            // Pixels whose centres lie on the diagonal may fall either way.
            EXPECT_LE(wrong, 3 * 40);
            EXPECT_EQ(out.at(14, 40)[0], 1.0f);
            EXPECT_NEAR(out.at(50, 5)[0], 0.4f, 1.0f / 255);
        }
    }
}

TEST_F(CVxShapeTest, FillsAGradientAlongItsLineAndWhiteWithoutStops)
{
    const CVxComPtr<IVxVideoEffect> shape = CreateEffect("shape");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(shape.get());
    // The rectangle is as large as the frame, so every pixel read below belongs to the shape and
    // none to the input.
    settings->SetFloatParam(1100, 64.0);
    settings->SetFloatParam(1200, 48.0);
    settings->SetMenuParam(1500, 1);
    // The gradient line spans the frame's width, so column x lies at (x + 0.5) / 64 along it.
    // Column 1 is at about 0.02, nearly pure red, and column 62 at about 0.98, nearly pure blue.
    settings->SetStringParam(1700, CVxString("(-32,0);(32,0);(1,0,0,1|0|0,0,1,1|1)"));
    const SCpuImage out = RenderShape(shape.get(), FrameOf(Grey()).get(), settings.get());
    ASSERT_EQ(out.width, 64);
    EXPECT_GT(out.at(1, 20)[0], 0.9f);
    EXPECT_LT(out.at(1, 20)[2], 0.1f);
    EXPECT_GT(out.at(62, 20)[2], 0.9f);
    // Red may only fall from left to right; one 8-bit step is allowed for rounding.
    for (int x = 1; x < 64; ++x)
        EXPECT_LE(out.at(x, 20)[0], out.at(x - 1, 20)[0] + 1.0f / 255) << x;

    // Only the gradient text changes, so the same rectangle is filled without any stops.
    settings->SetStringParam(1700, CVxString("(-32,0);(32,0)"));
    const SCpuImage white = RenderShape(shape.get(), FrameOf(Grey()).get(), settings.get());
    EXPECT_TRUE(ImagesNear(white, SCpuImage(64, 48, { 1, 1, 1, 1 }), 1.0f / 255));
}

TEST_F(CVxShapeTest, KeepsTheOutlineWhileTheShapeStaysAndPassesThroughWithoutOne)
{
    const CVxComPtr<IVxVideoEffect> shape = CreateEffect("shape");
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(shape->CreateEffectContext(false, &made), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> context(made);
    // The cast is valid because this same effect made the context.
    auto* state = static_cast<CVxShapeContext*>(context.get());
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(shape.get());
    settings->SetMenuParam(100, 2);
    settings->SetStringParam(1400, CVxString("M(0,0);L(10,0);L(0,10)"));
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Grey());
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 64, 48, 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };
    const SVxDefaultGeometry fallback { 64, 48, { 1, 1 }, { 1, 1 } };
    ASSERT_EQ(RenderVideoEffectToFrame(shape.get(), inputs, 1, settings.get(), context.get(), 0, &fallback, output.get()),
        VxResultSuccess);
    // Holding a reference keeps the first outline alive. Otherwise a new one could be allocated at
    // the same address, and the pointer comparison further down would prove nothing.
    const CVxRefPtr<CVxGraphicsPath> first = state->path;
    ASSERT_TRUE(first);
    RenderVideoEffectToFrame(shape.get(), inputs, 1, settings.get(), context.get(), 0, &fallback, output.get());
    EXPECT_EQ(state->path.get(), first.get());
    // One coordinate goes from 10 to 11, which must be enough for a new outline to be built.
    settings->SetStringParam(1400, CVxString("M(0,0);L(10,0);L(0,11)"));
    RenderVideoEffectToFrame(shape.get(), inputs, 1, settings.get(), context.get(), 0, &fallback, output.get());
    EXPECT_NE(state->path.get(), first.get());
    EXPECT_FLOAT_EQ(state->path->points()[2].y, 11);

    // Width and height 0 by default.
    const CVxComPtr<IVxEffectSettings> defaults = CreateSettings(shape.get());
    IVxVideoFrame* passed = nullptr;
    // The context still holds the triangle from the renders above, and it must not be drawn for
    // settings that describe an empty shape.
    ASSERT_EQ(RenderVideoEffect(shape.get(), inputs, 1, defaults.get(), context.get(), 0, &fallback, 0, &passed),
        VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> passedFrame(passed);
    EXPECT_EQ(passedFrame.get(), input.get());
}
