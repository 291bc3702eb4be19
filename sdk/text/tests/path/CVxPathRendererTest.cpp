#include "CQelContext.h"
#include "PathRendererTest.h"
#include "PathTesting.h"
#include "QelSoftwareRenderer.h"
#include "VxBlendModes.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

CVxRefPtr<CVxGraphicsPath> figureEight()
{
    return polygon({ { 20, 20 }, { 140, 120 }, { 140, 20 }, { 20, 120 } });
}

CVxRefPtr<CVxGraphicsPath> nestedSquares(bool sameOrientation)
{
    CVxRefPtr<CVxGraphicsPath> path = polygon({ { 10, 10 }, { 150, 10 }, { 150, 130 }, { 10, 130 } });
    path->moveTo({ 50, 40 });
    if (sameOrientation) {
        path->lineTo({ 110, 40 });
        path->lineTo({ 110, 100 });
        path->lineTo({ 50, 100 });
    } else {
        path->lineTo({ 50, 100 });
        path->lineTo({ 110, 100 });
        path->lineTo({ 110, 40 });
    }
    return path;
}

// A star of many points whose edges cross: winding 2 in the middle.
CVxRefPtr<CVxGraphicsPath> star(int points, float centre, float radius)
{
    CVxRefPtr<CVxGraphicsPath> path = newPath();
    const int step = points / 2 - 1;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * double(i * step % points) / points - M_PI / 2;
        const CVxPointF p { float(centre + radius * std::cos(angle)), float(centre + radius * std::sin(angle)) };
        if (i == 0)
            path->moveTo(p);
        else
            path->lineTo(p);
    }
    return path;
}

CVxRefPtr<CVxGraphicsPath> curves()
{
    CVxRefPtr<CVxGraphicsPath> path = newPath();
    path->moveTo({ 20, 80 });
    path->cubicTo({ 20, 0 }, { 140, 0 }, { 140, 80 });
    path->quadTo({ 80, 160 }, { 20, 80 });
    path->moveTo({ 60, 70 });
    path->quadTo({ 80, 20 }, { 100, 70 });
    return path;
}

struct SScene {
    const char* name;
    std::function<CVxRefPtr<CVxGraphicsPath>()> path;
};

class CVxPathRendererTest : public PathRendererTest {
protected:
    // Draws the path with the paint into a cleared 160 x 140 target, both ways, and compares each
    // with cairo's picture; the pictures are kept under the scene's name.
    void ExpectMatchesCairo(const char* name, CVxGraphicsPath* path, const SVxPathPaint& paint)
    {
        for (const bool antialias : { false, true }) {
            const std::string picture = std::string("path-fill-") + name + (antialias ? "-aa" : "");
            CVxRefPtr<CQelTexture> target = NewTarget(160, 140);
            Fill(target.get(), path, paint, VxPathDrawClear | (antialias ? VxPathDrawAntialias : 0u));
            const SPathPicture ours = Read(target.get());
            const SPathPicture cairo = CairoFill(*path, 160, 140, paint, antialias);
            SavePathPicture(ours, OursName(picture));
            SavePathPicture(cairo, picture + "-cairo");
            EXPECT_TRUE(PicturesMatch(ours, cairo, antialias ? kAntialiasedPictureTolerance : kAliasedPictureTolerance))
                << picture;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Ways, CVxPathRendererTest, testing::Bool(), PathRendererTest::WayName);

TEST_P(CVxPathRendererTest, FilledShapesMatchCairosNonZeroFill)
{
    const SScene scenes[] = {
        { "figure-eight", figureEight },
        { "squares-same-orientation", [] { return nestedSquares(true); } },
        { "squares-opposite-orientation", [] { return nestedSquares(false); } },
        { "star", [] { return star(23, 70, 65); } },
        { "curves", curves },
        { "glyphs", [] { return glyphOutlines("Rg&@", 56, 4, 90); } },
    };
    for (const SScene& scene : scenes)
        ExpectMatchesCairo(scene.name, scene.path().get(), Solid(0.1f, 0.5f, 0.9f));
    // Translucent colours blend premultiplied.
    ExpectMatchesCairo("translucent", curves().get(), Solid(0.9f, 0.3f, 0.1f, 0.6f));
}

TEST_P(CVxPathRendererTest, LinearGradientsMatchCairos)
{
    SVxPathPaint paint;
    paint.kind = VxPathPaintLinearGradient;
    paint.gradientStart = { 20, 10 };
    paint.gradientEnd = { 140, 130 };
    paint.stops = { { { 1, 0, 0, 1 }, 0 }, { { 1, 1, 0, 1 }, 0.4f }, { { 0, 0, 1, 1 }, 1 } };
    ExpectMatchesCairo("gradient", nestedSquares(false).get(), paint);

    // Before the start and past the end the end colours go on; a translucent stop blends.
    paint.gradientStart = { 50, 0 };
    paint.gradientEnd = { 110, 0 };
    paint.stops = { { { 1, 0, 0, 1 }, 0 }, { { 0, 0, 1, 0.25f }, 1 } };
    ExpectMatchesCairo("gradient-padded", polygon({ { 0, 0 }, { 160, 0 }, { 160, 140 }, { 0, 140 } }).get(), paint);
}

TEST_P(CVxPathRendererTest, TheTransformMovesThePathBeforeTheProjection)
{
    CVxTransform transform = CVxTransform::fromTranslate(80, 70);
    transform.rotate(30);
    transform.scale(0.5f, 0.75f);
    const CVxRefPtr<CVxGraphicsPath> path = star(23, 0, 90);
    CVxRefPtr<CVxGraphicsPath> mapped = newPath();
    const CVxPointF* p = path->points().data();
    for (const std::uint8_t element : path->elements()) {
        if (element == VxPathMoveTo)
            mapped->moveTo(transform.map(*p));
        else
            mapped->lineTo(transform.map(*p));
        ++p;
    }
    for (const std::uint32_t antialias : { 0u, std::uint32_t(VxPathDrawAntialias) }) {
        CVxRefPtr<CQelTexture> target = NewTarget(160, 140);
        Fill(target.get(), path.get(), Solid(0, 0.6f, 0.2f), VxPathDrawClear | antialias, 1, transform);
        const SPathPicture ours = Read(target.get());
        EXPECT_TRUE(PicturesMatch(ours, CairoFill(*mapped, 160, 140, Solid(0, 0.6f, 0.2f), antialias != 0),
            antialias ? kAntialiasedPictureTolerance : kAliasedPictureTolerance));
    }
}

TEST_P(CVxPathRendererTest, ClearingAndTheKeptBorderTouchOnlyWhatTheFlagsSay)
{
    const std::array<float, 4> grey { 0.5f, 0.5f, 0.5f, 1 };
    const std::array<std::uint8_t, 4> greyPixel { 128, 128, 128, 255 };
    const std::array<std::uint8_t, 4> none { 0, 0, 0, 0 };
    const std::array<std::uint8_t, 4> red { 255, 0, 0, 255 };
    CVxRefPtr<CQelTexture> target = NewTarget(16, 12);

    ClearTo(target.get(), grey);
    Fill(target.get(), nullptr, Solid(1, 0, 0), 0);
    EXPECT_EQ(Read(target.get()).at(5, 5), greyPixel);
    Fill(target.get(), newPath().get(), Solid(1, 0, 0), VxPathDrawClear);
    EXPECT_EQ(Read(target.get()).at(5, 5), none);

    // A path over the whole target (and beyond) with the border kept.
    const CVxRefPtr<CVxGraphicsPath> all = polygon({ { -5, -5 }, { 30, -5 }, { 30, 30 }, { -5, 30 } });
    const struct Case {
        std::uint32_t flags;
        std::array<std::uint8_t, 4> border;
    } cases[] = {
        { VxPathDrawKeepBorder, greyPixel },
        { VxPathDrawKeepBorder | VxPathDrawAntialias, greyPixel },
        { VxPathDrawKeepBorder | VxPathDrawClear, none },
        { VxPathDrawKeepBorder | VxPathDrawClear | VxPathDrawAntialias, none },
    };
    for (const Case& c : cases) {
        ClearTo(target.get(), grey);
        Fill(target.get(), all.get(), Solid(1, 0, 0), c.flags);
        const SPathPicture picture = Read(target.get());
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool border = x == 0 || y == 0 || x == 15 || y == 11;
                ASSERT_EQ(picture.at(x, y), border ? c.border : red) << "flags " << c.flags << " at " << x << ", " << y;
            }
        }
    }
}

TEST_P(CVxPathRendererTest, EachDrawCountsOnlyItsOwnPath)
{
    const std::array<std::uint8_t, 4> greyPixel { 128, 128, 128, 255 };
    const std::array<std::uint8_t, 4> red { 255, 0, 0, 255 };
    const std::array<std::uint8_t, 4> blue { 0, 0, 255, 255 };
    // Its box is the whole target, its fill leaves the corners out.
    const CVxRefPtr<CVxGraphicsPath> diamond = polygon({ { 8, -1 }, { 17, 6 }, { 8, 13 }, { -1, 6 } });
    const CVxRefPtr<CVxGraphicsPath> all = polygon({ { -5, -5 }, { 30, -5 }, { 30, 30 }, { -5, 30 } });
    const CVxRefPtr<CVxGraphicsPath> square = polygon({ { 2, 2 }, { 6, 2 }, { 6, 6 }, { 2, 6 } });
    // Reversed, a second draw of the square would cancel counts the first one left behind.
    const CVxRefPtr<CVxGraphicsPath> reversed = polygon({ { 2, 2 }, { 2, 6 }, { 6, 6 }, { 6, 2 } });
    CVxRefPtr<CQelTexture> target = NewTarget(16, 12);
    for (const std::uint32_t antialias : { 0u, std::uint32_t(VxPathDrawAntialias) }) {
        // The kept border must not hold counts that the next draw, without it, would paint.
        ClearTo(target.get(), { 0.5f, 0.5f, 0.5f, 1 });
        Fill(target.get(), all.get(), Solid(1, 0, 0), VxPathDrawKeepBorder | antialias);
        Fill(target.get(), diamond.get(), Solid(0, 0, 1), antialias);
        SPathPicture picture = Read(target.get());
        EXPECT_EQ(picture.at(0, 0), greyPixel) << antialias;
        EXPECT_EQ(picture.at(15, 11), greyPixel) << antialias;
        EXPECT_EQ(picture.at(1, 1), red) << antialias;
        EXPECT_EQ(picture.at(8, 6), blue) << antialias;

        ClearTo(target.get(), { 0.5f, 0.5f, 0.5f, 1 });
        Fill(target.get(), square.get(), Solid(1, 0, 0), antialias);
        Fill(target.get(), reversed.get(), Solid(0, 0, 1), antialias);
        picture = Read(target.get());
        EXPECT_EQ(picture.at(4, 4), blue) << antialias;
        EXPECT_EQ(picture.at(7, 4), greyPixel) << antialias;
    }
}

TEST_P(CVxPathRendererTest, AShrinkingTransformLeavesNoCountAtThePathsEdges)
{
    const std::array<std::uint8_t, 4> greyPixel { 128, 128, 128, 255 };
    const std::array<std::uint8_t, 4> blue { 0, 0, 255, 255 };
    // From (20, 10) to (120, 90) once shrunk: only through the transform does it land in the target.
    const CVxRefPtr<CVxGraphicsPath> huge
        = polygon({ { 2e5f, 1e5f }, { 1.2e6f, 1e5f }, { 1.2e6f, 9e5f }, { 2e5f, 9e5f } });
    // Around it the other way round: a count left at its edges would cancel this one's there.
    const CVxRefPtr<CVxGraphicsPath> around = polygon({ { 15, 5 }, { 15, 95 }, { 125, 95 }, { 125, 5 } });
    CVxTransform shrink;
    shrink.scale(1e-4f, 1e-4f);
    for (const std::uint32_t antialias : { 0u, std::uint32_t(VxPathDrawAntialias) }) {
        CVxRefPtr<CQelTexture> target = NewTarget(140, 110);
        ClearTo(target.get(), { 0.5f, 0.5f, 0.5f, 1 });
        Fill(target.get(), huge.get(), Solid(1, 0, 0), antialias, 1, shrink);
        EXPECT_EQ(Read(target.get()).at(119, 89), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 })) << antialias;
        Fill(target.get(), around.get(), Solid(0, 0, 1), antialias);
        const SPathPicture picture = Read(target.get());
        for (int y = 0; y < 110; ++y) {
            for (int x = 0; x < 140; ++x) {
                const bool inside = x >= 15 && x < 125 && y >= 5 && y < 95;
                ASSERT_EQ(picture.at(x, y), inside ? blue : greyPixel) << antialias << " at " << x << ", " << y;
            }
        }
    }
}

TEST_P(CVxPathRendererTest, AViewportInsideTheTargetKeepsTheRestOfIt)
{
    const std::array<std::uint8_t, 4> greyPixel { 128, 128, 128, 255 };
    const std::array<std::uint8_t, 4> red { 255, 0, 0, 255 };
    // Far beyond the viewport on every side.
    const CVxRefPtr<CVxGraphicsPath> all = polygon({ { -50, -50 }, { 90, -50 }, { 90, 90 }, { -50, 90 } });
    const SVxPathViewport viewport { 10, 5, 20, 15 };
    for (const std::uint32_t antialias : { 0u, std::uint32_t(VxPathDrawAntialias) }) {
        CVxRefPtr<CQelTexture> target = NewTarget(40, 30);
        ClearTo(target.get(), { 0.5f, 0.5f, 0.5f, 1 });
        renderer->DrawPath(target.get(), viewport, PixelProjection(viewport.width, viewport.height), 1, antialias,
            all.get(), {}, Solid(1, 0, 0));
        const SPathPicture picture = Read(target.get());
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= 10 && x < 30 && y >= 5 && y < 20;
                ASSERT_EQ(picture.at(x, y), inside ? red : greyPixel) << antialias << " at " << x << ", " << y;
            }
        }
    }
}

TEST_P(CVxPathRendererTest, CoverageMasksLeaveTheTargetAsStencilThenCoverDoes)
{
    if (!GetParam())
        GTEST_SKIP() << "stencil then cover is the reference";
    QelOverrideRendererIsSoftware(false);
    CVxPathRenderer stencil;
    QelOverrideRendererIsSoftware(true);
    // w = 1 - x / 90 + y / 400: the star's right tips lie behind the eye and the rest stretches
    // towards them.
    const CVxTransform perspective(1, 0, -1.0f / 90, 0, 1, 1.0f / 400, 0, 0, 1);
    CVxTransform turned = CVxTransform::fromTranslate(80, 60);
    turned.rotate(20);
    SVxPathPaint gradient;
    gradient.kind = VxPathPaintLinearGradient;
    gradient.gradientStart = { 10, 10 };
    gradient.gradientEnd = { 150, 40 };
    gradient.stops = { { { 1, 0, 0, 1 }, 0 }, { { 0, 0, 1, 0.5f }, 1 } };
    const SVxPathPaint translucent = Solid(0.2f, 0.9f, 0.4f, 0.7f);
    const CVxRefPtr<CVxGraphicsPath> shape = star(23, 70, 65);
    const CVxRefPtr<CVxGraphicsPath> centred = star(17, 0, 50);
    const CVxRefPtr<CVxGraphicsPath> beyond = polygon({ { 300, 300 }, { 400, 300 }, { 400, 400 } });
    const SVxPathViewport inner { 12, 9, 130, 110 };
    const struct Case {
        const char* name;
        std::int32_t mode;
        std::uint32_t flags;
        CVxGraphicsPath* path;
        CVxTransform transform;
        SVxPathPaint paint;
        SVxPathViewport viewport;
    } cases[] = {
        { "perspective behind the eye", 1, 0, shape.get(), perspective, translucent, { 0, 0, 160, 140 } },
        { "perspective behind the eye, anti-aliased", 1, VxPathDrawAntialias, shape.get(), perspective, gradient,
            { 0, 0, 160, 140 } },
        { "no blending keeps what is not covered", 0, 0, shape.get(), {}, translucent, { 0, 0, 160, 140 } },
        { "no blending, anti-aliased, replaces the viewport but the border", 0,
            VxPathDrawAntialias | VxPathDrawKeepBorder, shape.get(), {}, gradient, inner },
        { "a turned gradient in a viewport", 1, VxPathDrawAntialias, centred.get(), turned, gradient, inner },
        { "cleared, in a viewport", 1, VxPathDrawClear, centred.get(), turned, translucent, inner },
        { "cleared by a path beyond the target", 1, VxPathDrawClear, beyond.get(), {}, translucent,
            { 0, 0, 160, 140 } },
    };
    for (const Case& c : cases) {
        SPathPicture pictures[2];
        CVxPathRenderer* renderers[2] = { &stencil, renderer.get() };
        for (int way = 0; way < 2; ++way) {
            CVxRefPtr<CQelTexture> target = NewTarget(160, 140);
            ClearTo(target.get(), { 0.5f, 0.4f, 0.3f, 1 });
            renderers[way]->DrawPath(target.get(), c.viewport, PixelProjection(c.viewport.width, c.viewport.height),
                c.mode, c.flags, c.path, c.transform, c.paint);
            pictures[way] = Read(target.get());
        }
        const std::string name = std::string("path-ways-") + std::to_string(&c - cases);
        SavePathPicture(pictures[0], name);
        SavePathPicture(pictures[1], OursName(name));
        const bool antialias = (c.flags & VxPathDrawAntialias) != 0;
        EXPECT_TRUE(PicturesMatch(
            pictures[1], pictures[0], antialias ? kAntialiasedPictureTolerance : kAliasedPictureTolerance))
            << c.name;
    }
}

TEST_P(CVxPathRendererTest, OnlyRgba8AndRgba16FTargetsAreDrawnInto)
{
    const CVxRefPtr<CVxGraphicsPath> all = polygon({ { 0, 0 }, { 16, 0 }, { 16, 16 }, { 0, 16 } });
    CVxRefPtr<CQelTexture> other = NewTarget(16, 16, QelFormatBGRA8);
    ClearTo(other.get(), { 0, 0, 1, 1 });
    Fill(other.get(), all.get(), Solid(1, 0, 0), VxPathDrawClear | VxPathDrawAntialias);
    std::vector<std::uint8_t> bytes(16 * 16 * 4);
    ASSERT_TRUE(context->DownloadTextureImage(other.get(), bytes.data(), 64, 0, 0, 16, 16, 0, 0));
    // BGRA order: blue first.
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[2], 0);

    // Half floats hold what eight bits do, and more.
    const CVxRefPtr<CVxGraphicsPath> path = curves();
    for (const std::uint32_t antialias : { 0u, std::uint32_t(VxPathDrawAntialias) }) {
        CVxRefPtr<CQelTexture> half = NewTarget(160, 140, QelFormatRGBA16F);
        Fill(half.get(), path.get(), Solid(0.1f, 0.5f, 0.9f), VxPathDrawClear | antialias);
        EXPECT_TRUE(PicturesMatch(Read(half.get()), CairoFill(*path, 160, 140, Solid(0.1f, 0.5f, 0.9f), antialias != 0),
            antialias ? kAntialiasedPictureTolerance : kAliasedPictureTolerance));
    }
}

TEST_P(CVxPathRendererTest, BlendModesComposeWithTheTarget)
{
    const CVxRefPtr<CVxGraphicsPath> all = polygon({ { 0, 0 }, { 16, 0 }, { 16, 16 }, { 0, 16 } });
    CVxRefPtr<CQelTexture> target = NewTarget(16, 16);
    const struct Case {
        const char* name;
        std::int32_t mode;
        std::uint32_t flags;
        std::array<std::uint8_t, 4> expected;
    } cases[] = {
        // The colour is premultiplied before blending: with blending off it replaces the target.
        { "none", 0, 0, { 128, 0, 0, 128 } },
        { "none, multisampled", 0, VxPathDrawAntialias, { 128, 0, 0, 128 } },
        // Source over (0.2, 0.4, 0.6): 0.5 red + half of what was there.
        { "normal", 1, 0, { 255 / 2 + 26, 51, 77, 255 } },
        { "normal, multisampled", 1, VxPathDrawAntialias, { 255 / 2 + 26, 51, 77, 255 } },
    };
    for (const Case& c : cases) {
        ClearTo(target.get(), { 0.2f, 0.4f, 0.6f, 1 });
        Fill(target.get(), all.get(), Solid(1, 0, 0, 0.5f), c.flags, c.mode);
        const std::array<std::uint8_t, 4> pixel = Read(target.get()).at(8, 8);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(pixel[i], c.expected[i], 1) << c.name << " channel " << i;
    }

    // Multiply takes an advanced equation, which llvmpipe has.
    if (!context->IsAdvancedBlendModeSupported(0, nullptr))
        GTEST_SKIP() << "no advanced blend equations here";
    for (const std::uint32_t antialias : { 0u, std::uint32_t(VxPathDrawAntialias) }) {
        ClearTo(target.get(), { 0.8f, 0.5f, 0.2f, 1 });
        Fill(target.get(), all.get(), Solid(0.5f, 0.5f, 1), antialias, 2);
        const std::array<std::uint8_t, 4> pixel = Read(target.get()).at(8, 8);
        const std::array<std::uint8_t, 4> expected { 102, 64, 51, 255 };
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(pixel[i], expected[i], 1) << "multiply " << antialias << " channel " << i;
    }
}

TEST_P(CVxPathRendererTest, PrecompiledAndReleasedRenderersDrawAlike)
{
    EXPECT_TRUE(renderer->PrecompilePipelines());
    const CVxRefPtr<CVxGraphicsPath> path = curves();
    CVxRefPtr<CQelTexture> target = NewTarget(160, 140);
    Fill(target.get(), path.get(), Solid(1, 1, 1), VxPathDrawClear | VxPathDrawAntialias);
    const SPathPicture before = Read(target.get());
    renderer->ReleaseCachedResources();
    Fill(target.get(), path.get(), Solid(1, 1, 1), VxPathDrawClear | VxPathDrawAntialias);
    EXPECT_TRUE(PicturesMatch(Read(target.get()), before, { 0, 0 }));
    // A smaller target after a larger one, and a viewport inside the target.
    CVxRefPtr<CQelTexture> small = NewTarget(40, 30);
    renderer->DrawPath(small.get(), { 0, 0, 40, 30 }, PixelProjection(40, 30), 1, VxPathDrawClear | VxPathDrawAntialias,
        polygon({ { 0, 0 }, { 40, 0 }, { 40, 30 } }).get(), {}, Solid(1, 0, 0));
    EXPECT_EQ(Read(small.get()).at(30, 5), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 }));
    EXPECT_EQ(Read(small.get()).at(5, 25), (std::array<std::uint8_t, 4> { 0, 0, 0, 0 }));
}

} // namespace
