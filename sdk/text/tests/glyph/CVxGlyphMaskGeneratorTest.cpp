#include "CVxQtGlyphMaskGenerator.h"
#include "CVxThread.h"
#include "GlyphMaskTest.h"
#include "VxFitGlyphMask.h"

#include <QPainterPathStroker>

#include <dirent.h>

#include <cmath>
#include <mutex>
#include <set>
#include <string>

namespace {

TEST(VxFitGlyphMaskTest, FitsTheMaskWithItsMarginAndWithinTheLimit)
{
    const struct {
        const char* name;
        CVxRectF rect;
        float scale;
        int maximum;
        std::uint8_t border;
        int width;
        int height;
        CVxRectF fitted;
    } cases[] = {
        { "fits", { 5, 7, 10, 20 }, 2, 2048, 1, 24, 44, { 4, 6, 12, 22 } },
        { "no border", { 5, 7, 10, 20 }, 2, 2048, 0, 20, 40, { 5, 7, 10, 20 } },
        { "partial pixels round up", { 0, 0, 10.2f, 0.1f }, 1, 2048, 1, 15, 5, { -2, -2, 15, 5 } },
        { "empty", { 3, 3, 0, 0 }, 1, 2048, 1, 5, 5, { 1, 1, 5, 5 } },
        // The wide side becomes exactly the maximum, the other keeps the aspect.
        { "too wide", { 0, 0, 1000, 100 }, 4, 2048, 1, 2048, 208,
            { -2 / (4 * 0.511f), -2 / (4 * 0.511f), 2048 / (4 * 0.511f), 208 / (4 * 0.511f) } },
        { "too tall", { 0, 0, 100, 1000 }, 4, 2048, 1, 208, 2048,
            { -2 / (4 * 0.511f), -2 / (4 * 0.511f), 208 / (4 * 0.511f), 2048 / (4 * 0.511f) } },
        { "not a number", { 0, 0, NAN, 4 }, 1, 2048, 1, 5, 8, { -2, -2, 5, 8 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SVxGlyphMaskFit fit = VxFitGlyphMask(c.rect, c.scale, c.maximum, c.border);
        EXPECT_EQ(fit.width, c.width);
        EXPECT_EQ(fit.height, c.height);
        EXPECT_NEAR(fit.rect.x, c.fitted.x, 1e-3);
        EXPECT_NEAR(fit.rect.y, c.fitted.y, 1e-3);
        EXPECT_NEAR(fit.rect.width, c.fitted.width, 1e-2);
        EXPECT_NEAR(fit.rect.height, c.fitted.height, 1e-2);
        // The mask still covers the rectangle.
        if (c.rect.width > 0) {
            EXPECT_LE(fit.rect.x, c.rect.x);
            EXPECT_GE(fit.rect.x + fit.rect.width, c.rect.x + c.rect.width - 1e-3f);
        }
    }
}

std::vector<float> widthsOf(const SVxGlyphMask& mask)
{
    std::vector<float> widths;
    for (const SVxGlyphOutlineMask& outline : mask.outlines)
        widths.push_back(outline.width);
    return widths;
}

int threadCount()
{
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            count += entry->d_name[0] != '.';
        closedir(tasks);
    }
    return count;
}

// Each layer adds an outline of its converted width (layer width x font ratio / style scale x 2);
// widths within 0.1 of one met before share its mask.
TEST_F(GlyphMaskTest, GlyphsOfAStyleGetOneMaskPerDistinctOutlineWidth)
{
    const auto layout = makeTestLayout({ "A", kLatinFamily, 64 });
    const auto outlines = [](std::initializer_list<float> widths) {
        CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(0));
        for (const float width : widths)
            layers->addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, width);
        return layers;
    };
    CVxRefPtr<CVxTextLayerDesc> inner(new CVxTextLayerDesc(0));
    inner->addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 1.5f);
    inner->addBodyAndOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
    const struct {
        const char* name;
        CVxRefPtr<CVxTextLayerDesc> layers;
        float styleScale;
        std::vector<float> widths;
    } cases[] = {
        { "2.00 and 2.05 share", outlines({ 1.0f, 1.025f }), 1, { 2.0f } },
        { "2.0 and 2.2 do not", outlines({ 1.0f, 1.1f }), 1, { 2.0f, 2.2f } },
        { "in layer order", outlines({ 3, 1, 3.02f }), 1, { 6, 2 } },
        { "the style scale divides", outlines({ 3 }), 2, { 3 } },
        { "no width, no mask", outlines({ 0 }), 1, {} },
        { "inner outlines of bodies", inner, 1, { 3 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxGlyphMaskMap masks
            = Generate(layout.get(), c.layers.get(), 1, VxGlyphMaskMeasureOnly, true, {}, c.styleScale);
        ASSERT_EQ(masks.size(), 1u);
        const std::vector<float> widths = widthsOf(*masks.find({ 0, 0 }));
        ASSERT_EQ(widths.size(), c.widths.size());
        for (std::size_t i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(widths[i], c.widths[i], 1e-5);
    }
}

// A description made from the plain style takes each glyph's outline width from its span.
TEST_F(GlyphMaskTest, StyleDerivedLayersTakeTheOutlineWidthSpan)
{
    const auto spans = makeSpanList({ new CVxTextLayout::OutlineWidthSpan(1, 2, 4.0f) });
    const auto layout = makeTestLayout({ "AB", kLatinFamily, 64, {}, 1000, 1000, false, 100, spans.get() });
    for (const std::uint32_t derived : { 0u, 1u }) {
        CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(derived));
        layers->addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 1);
        const CVxGlyphMaskMap masks = Generate(layout.get(), layers.get(), 1, VxGlyphMaskMeasureOnly);
        EXPECT_EQ(widthsOf(*masks.find({ 0, 0 })), std::vector<float>({ 2 }));
        EXPECT_EQ(widthsOf(*masks.find({ 0, 1 })), std::vector<float>({ derived ? 8.0f : 2.0f }));
    }
}

TEST_F(GlyphMaskTest, MeasuringGivesTheRectanglesOfAFullRunWithoutTexturesOrWorkers)
{
    const auto layout = makeTestLayout({ "Ag y", kLatinFamily, 80 });
    const auto layers = OutlinedLayers(3);
    const int before = threadCount();
    const CVxGlyphMaskMap measured = Generate(layout.get(), layers.get(), 0.75f, VxGlyphMaskMeasureOnly);
    EXPECT_EQ(threadCount(), before);
    const CVxGlyphMaskMap drawn = Generate(layout.get(), layers.get(), 0.75f);
    EXPECT_GE(threadCount(), before + 4);
    ASSERT_EQ(measured.size(), 4u);
    ASSERT_EQ(drawn.size(), 4u);
    for (std::int32_t glyph = 0; glyph < 4; ++glyph) {
        SCOPED_TRACE(glyph);
        SVxTextGlyphInfo info;
        ASSERT_TRUE(layout->glyphInfo(0, glyph, &info));
        const SVxGlyphMask& m = *measured.find({ 0, glyph });
        const SVxGlyphMask& d = *drawn.find({ 0, glyph });
        EXPECT_FALSE(m.texture);
        ASSERT_EQ(m.outlines.size(), 1u);
        EXPECT_FALSE(m.outlines[0].texture);
        if (info.isBlank)
            continue;
        EXPECT_TRUE(d.texture);
        EXPECT_EQ(m.maskRect.x, d.maskRect.x);
        EXPECT_EQ(m.maskRect.width, d.maskRect.width);
        ASSERT_EQ(d.outlines.size(), 1u);
        EXPECT_EQ(m.outlines[0].rect.y, d.outlines[0].rect.y);
        EXPECT_EQ(m.outlines[0].rect.height, d.outlines[0].rect.height);
    }
}

// Glyphs above 384 pixels at the raster scale are drawn by the path renderer (its textures are
// stored bottom-up), others rasterised and uploaded (top-down).
TEST_F(GlyphMaskTest, LargeGlyphsGoToThePathRendererWhenThereIsOne)
{
    const auto layout = makeTestLayout({ "H", kLatinFamily, 256 });
    const auto layers = OutlinedLayers(2);
    const struct {
        const char* name;
        float pixelSize;
        bool withPathRenderer;
        std::int32_t flags;
        bool onGpu;
    } cases[] = {
        { "384 pixels", 384, true, 0, false },
        { "385 pixels", 385, true, 0, true },
        { "no path renderer", 385, false, 0, false },
        { "forced onto the CPU", 385, true, VxGlyphMaskCpuRaster, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxGlyphMaskMap masks
            = Generate(layout.get(), layers.get(), c.pixelSize / 256, c.flags, c.withPathRenderer);
        const SVxGlyphMask& mask = *masks.find({ 0, 0 });
        ASSERT_TRUE(mask.texture);
        ASSERT_EQ(mask.outlines.size(), 1u);
        ASSERT_TRUE(mask.outlines[0].texture);
        EXPECT_EQ(mask.texture->IsFlipped(), c.onGpu ? 1 : 0);
        EXPECT_EQ(mask.outlines[0].texture->IsFlipped(), c.onGpu ? 1 : 0);
    }
}

// Fill and outline masks, CPU and GPU, hold the glyph's coverage and its round-joined stroke where
// their rectangles say, with the outermost ring left clear.
TEST_F(GlyphMaskTest, MasksHoldTheGlyphAndItsOutlineWhereTheirRectanglesSay)
{
    const auto layout = makeTestLayout({ "Rg", kLatinFamily, 256 });
    const float outline = 12;
    const auto layers = OutlinedLayers(outline / 2);
    for (const float rasterScale : { 0.5f, 1.6f }) {
        const CVxGlyphMaskMap masks = Generate(layout.get(), layers.get(), rasterScale);
        for (std::int32_t glyph = 0; glyph < 2; ++glyph) {
            const std::string name = "mask-" + std::to_string(glyph) + (rasterScale > 1 ? "-gpu" : "-cpu");
            SCOPED_TRACE(name);
            const QPainterPath path = GlyphPath(*layout, { 0, glyph });
            const SVxGlyphMask& mask = *masks.find({ 0, glyph });
            ASSERT_TRUE(mask.texture);
            const SPathPicture fill = Picture(mask.texture.get());
            EXPECT_TRUE(BorderIsClear(fill));
            EXPECT_TRUE(
                PicturesMatch(fill, Reference(path, mask.maskRect, fill.width, fill.height), kMaskPictureTolerance));
            SavePathPicture(fill, "glyph-" + name + "-fill");

            ASSERT_EQ(mask.outlines.size(), 1u);
            ASSERT_TRUE(mask.outlines[0].texture);
            QPainterPathStroker stroker;
            stroker.setWidth(outline);
            stroker.setJoinStyle(Qt::RoundJoin);
            const SPathPicture stroke = Picture(mask.outlines[0].texture.get());
            EXPECT_TRUE(BorderIsClear(stroke));
            EXPECT_TRUE(PicturesMatch(stroke,
                Reference(stroker.createStroke(path), mask.outlines[0].rect, stroke.width, stroke.height),
                kMaskPictureTolerance));
            SavePathPicture(stroke, "glyph-" + name + "-outline");
        }
    }
}

TEST_F(GlyphMaskTest, AntialiasingFollowsTheLayersBlurAndTheRequestsFlag)
{
    const auto layout = makeTestLayout({ "O", kLatinFamily, 256 });
    const struct {
        const char* name;
        CVxRefPtr<CVxTextLayerDesc> layers;
        std::int32_t flags;
        bool antialiased;
    } cases[] = {
        { "sharp layers", OutlinedLayers(4), 0, true },
        { "blurred layers", OutlinedLayers(4, 1), 0, false },
        { "flag", OutlinedLayers(4), VxGlyphMaskNoAntialias, false },
    };
    for (const float rasterScale : { 0.3f, 1.6f }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rasterScale > 1 ? " on the GPU" : " on the CPU"));
            const CVxGlyphMaskMap masks = Generate(layout.get(), c.layers.get(), rasterScale, c.flags);
            const SVxGlyphMask& mask = *masks.find({ 0, 0 });
            ASSERT_TRUE(mask.texture);
            ASSERT_EQ(mask.outlines.size(), 1u);
            EXPECT_EQ(HasPartialCoverage(Picture(mask.texture.get())), c.antialiased);
            EXPECT_EQ(HasPartialCoverage(Picture(mask.outlines[0].texture.get())), c.antialiased);
        }
    }
}

TEST_F(GlyphMaskTest, AColourGlyphGetsAFillFromItsGlyphRunOnly)
{
    const auto layout = makeTestLayout({ "\xF0\x9F\x98\x80", kEmojiFamily, 64 });
    SVxTextGlyphInfo info;
    ASSERT_TRUE(layout->glyphInfo(0, 0, &info));
    ASSERT_TRUE(info.isColorGlyph);
    for (const float rasterScale : { 1.0f, 7.0f }) {
        SCOPED_TRACE(rasterScale);
        const CVxGlyphMaskMap masks = Generate(layout.get(), OutlinedLayers(3).get(), rasterScale);
        const SVxGlyphMask& mask = *masks.find({ 0, 0 });
        EXPECT_TRUE(mask.outlines.empty());
        ASSERT_TRUE(mask.texture);
        EXPECT_EQ(mask.texture->IsFlipped(), 0) << "drawn on the CPU whatever its size";
        int coloured = 0;
        for (const auto& pixel : Picture(mask.texture.get()).pixels)
            coloured += pixel[3] > 128 && (std::abs(pixel[0] - pixel[2]) > 40 || std::abs(pixel[1] - pixel[2]) > 40);
        EXPECT_GT(coloured, 20);
    }
}

TEST_F(GlyphMaskTest, KeysChooseTheGlyphsAndExistingMasksStay)
{
    const auto layout = makeTestLayout({ "ab\ncd e", kLatinFamily, 30, {}, 1000, 1000 });
    const auto layers = OutlinedLayers(2);
    CVxGlyphMaskMap masks = Generate(layout.get(), layers.get(), 1);
    std::size_t glyphs = 0;
    for (std::int32_t line = 0; line < layout->lineCount(); ++line)
        glyphs += std::size_t(layout->glyphCount(line));
    EXPECT_EQ(masks.size(), glyphs);

    CVxGlyphMaskMap some;
    generator->GenerateMasks(layout.get(), layers.get(), { { 1, 0 }, { 7, 7 }, { 0, -1 } }, 1, 1, manager.get(),
        pathRenderer.get(), 0, some);
    ASSERT_EQ(some.size(), 1u);
    const SVxGlyphMask* kept = some.find({ 1, 0 });
    generator->GenerateMasks(
        layout.get(), layers.get(), { { 1, 0 }, { 0, 1 } }, 1, 1, manager.get(), pathRenderer.get(), 0, some);
    EXPECT_EQ(some.size(), 2u);
    EXPECT_EQ(some.find({ 1, 0 }), kept);

    CVxGlyphMaskMap none;
    generator->GenerateMasks(nullptr, layers.get(), {}, 1, 1, manager.get(), pathRenderer.get(), 0, none);
    generator->GenerateMasks(layout.get(), nullptr, {}, 1, 1, manager.get(), pathRenderer.get(), 0, none);
    generator->GenerateMasks(layout.get(), layers.get(), {}, 1, 1, nullptr, pathRenderer.get(), 0, none);
    EXPECT_EQ(none.size(), 0u);
}

TEST_F(GlyphMaskTest, MaskLookupsFindTheFillAndTheNearestOutline)
{
    const auto layout = makeTestLayout({ "a", kLatinFamily, 40 });
    CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(0));
    layers->addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 1);
    layers->addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 3);
    const CVxGlyphMaskMap masks = Generate(layout.get(), layers.get(), 1);
    const SVxGlyphMask& mask = *masks.find({ 0, 0 });
    ASSERT_EQ(mask.outlines.size(), 2u);

    SVxGlyphMaskImage found;
    masks.FindFill({ 0, 0 }, found);
    EXPECT_EQ(found.texture.get(), mask.texture.get());
    EXPECT_EQ(found.rect.x, mask.maskRect.x);
    masks.FindOutline({ 0, 0 }, 6.05f, found);
    EXPECT_EQ(found.texture.get(), mask.outlines[1].texture.get());
    EXPECT_EQ(found.rect.width, mask.outlines[1].rect.width);

    SVxGlyphMaskImage untouched;
    untouched.rect = { 1, 2, 3, 4 };
    masks.FindOutline({ 0, 0 }, 4, untouched);
    masks.FindFill({ 3, 3 }, untouched);
    masks.FindOutline({ 3, 3 }, 2, untouched);
    EXPECT_FALSE(untouched.texture);
    EXPECT_EQ(untouched.rect.x, 1);
}

std::string threadName()
{
    const CVxThread* thread = CVxThread::currentThread();
    return thread ? thread->objectName().toStdString() : std::string();
}

// Notes on which thread each glyph was painted.
class CThreadNotingGenerator : public CVxQtGlyphMaskGenerator {
public:
    using CVxQtGlyphMaskGenerator::CVxQtGlyphMaskGenerator;

    std::mutex mutex;
    std::multiset<std::string> fills;
    std::multiset<std::string> runs;

protected:
    static std::string currentName() { return threadName(); }
    void DrawGlyphFill(
        const SVxGlyphMaskRequest& request, GlyphContext& context, bool antialias, CVxImageCanvas& canvas) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            fills.insert(currentName());
        }
        CVxQtGlyphMaskGenerator::DrawGlyphFill(request, context, antialias, canvas);
    }
    void DrawGlyphRun(const SVxGlyphMaskRequest& request, GlyphContext& context, CVxImageCanvas& canvas) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            runs.insert(currentName());
        }
        CVxQtGlyphMaskGenerator::DrawGlyphRun(request, context, canvas);
    }
};

TEST_F(GlyphMaskTest, PlainGlyphsArePaintedByTheWorkersAndColourGlyphsHere)
{
    CThreadNotingGenerator noting(2048);
    const auto layout = makeTestLayout({ "abcdefghijklmnopqrstuvwxyz", kLatinFamily, 40 });
    const auto emoji = makeTestLayout({ "\xF0\x9F\x98\x80\xF0\x9F\x8E\x89", kEmojiFamily, 40 });
    const auto layers = OutlinedLayers(2);
    for (CVxTextLayout* text :
        { static_cast<CVxTextLayout*>(layout.get()), static_cast<CVxTextLayout*>(emoji.get()) }) {
        CVxGlyphMaskMap masks;
        noting.GenerateMasks(text, layers.get(), {}, 1, 1, manager.get(), pathRenderer.get(), 0, masks);
    }
    EXPECT_EQ(noting.fills.size(), 26u);
    for (const std::string& name : noting.fills)
        EXPECT_EQ(name.rfind("Glyph Mask Generator-", 0), 0u) << name;
    EXPECT_LE(std::set<std::string>(noting.fills.begin(), noting.fills.end()).size(), 4u);
    ASSERT_EQ(noting.runs.size(), 2u);
    const std::string here = threadName();
    for (const std::string& name : noting.runs)
        EXPECT_EQ(name, here);
}

// A layout that gives glyph rectangles but no outlines to draw.
class CBoxLayout : public CVxTextLayout {
public:
    CBoxLayout(CVxFont* font)
        : CVxTextLayout(CVxString::fromUtf8("x"), font, {}, 100, 100, 0, nullptr)
    {
    }
    std::int32_t lineCount() override { return 1; }
    std::int32_t glyphCount(std::int32_t) override { return 1; }
    bool glyphInfo(std::int32_t line, std::int32_t glyph, SVxTextGlyphInfo* out) override
    {
        if (line != 0 || glyph != 0)
            return false;
        *out = {};
        out->rect = { 0, 0, 40, 50 };
        out->pixelSize = 100;
        return true;
    }
    bool hasGlyphOutlines() override { return false; }
};

TEST_F(GlyphMaskTest, ALayoutWithoutOutlinesGivesEmptyMasks)
{
    const auto font = makeTestFont(kLatinFamily, 100);
    CVxRefPtr<CBoxLayout> layout(new CBoxLayout(font.get()));
    const auto layers = OutlinedLayers(2);
    const CVxGlyphMaskMap cpu = Generate(layout.get(), layers.get(), 1);
    const SVxGlyphMask& small = *cpu.find({ 0, 0 });
    EXPECT_FALSE(small.texture);
    EXPECT_TRUE(small.maskRect.isNull());
    EXPECT_TRUE(small.outlines.empty());

    const CVxGlyphMaskMap gpu = Generate(layout.get(), layers.get(), 4);
    const SVxGlyphMask& large = *gpu.find({ 0, 0 });
    ASSERT_TRUE(large.texture);
    EXPECT_FALSE(HasPartialCoverage(Picture(large.texture.get())));
    for (const auto& pixel : Picture(large.texture.get()).pixels)
        ASSERT_EQ(pixel[3], 0);
    ASSERT_EQ(large.outlines.size(), 1u);
    EXPECT_TRUE(large.outlines[0].texture);
}

} // namespace
