#include "VxCreateTextLayout.h"
#include "CVxZelvanTextLayoutPositioner.h"
#include "TextLayoutTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

SVxTextFontRequest requestOf(float fontSize, const char* family = kLatinFamily)
{
    SVxTextFontRequest request;
    request.family = CVxString(family);
    request.fontSize = fontSize;
    return request;
}

struct SFit {
    CVxRefPtr<CVxTextLayout> layout;
    CVxRefPtr<CVxFont> font;
};

SFit fit(const char* text, const SVxTextFontRequest& request, float width, float height, bool vertical = false)
{
    SFit result;
    result.layout = VxCreateFittedTextLayout(CVxString::fromUtf8(text), request, {}, nullptr, width, height,
        vertical ? CVxTextLayout::kVertical : 0u, &result.font);
    return result;
}

bool overflows(CVxTextLayout& layout, float width, float height)
{
    const CVxRectF bounds = layout.boundingRect();
    return layout.isVertical() ? bounds.width > width : bounds.height > height;
}

// The fitted size is the largest that fits, unless a size filling the box within a pixel came first.
void expectLargestFit(const char* text, const SVxTextFontRequest& request, float width, float height, bool vertical)
{
    const SFit result = fit(text, request, width, height, vertical);
    ASSERT_TRUE(result.layout) << text;
    ASSERT_TRUE(result.font) << text;
    EXPECT_EQ(result.layout->font(), result.font.get()) << text;
    EXPECT_EQ(result.layout->renderScale(), 1.0f) << text;
    EXPECT_FALSE(overflows(*result.layout, width, height)) << text;
    const float size = result.font->pixelSize();
    EXPECT_LT(size, request.fontSize) << text;
    const CVxRectF bounds = result.layout->boundingRect();
    const float reach = vertical ? bounds.width - width : bounds.height - height;
    if (reach < -1) {
        SVxTextFontRequest larger = request;
        larger.fontSize = size + 1;
        const auto next = VxCreateTextLayout(CVxString::fromUtf8(text), larger.createFont(vertical).get(), {}, width,
            height, vertical ? CVxTextLayout::kVertical : 0u, nullptr);
        EXPECT_TRUE(overflows(*next, width, height)) << text << " fits at " << size + 1;
    }
}

TEST(VxCreateFittedTextLayoutTest, ATextThatFitsKeepsItsFirstLayout)
{
    const SFit result = fit("Hello", requestOf(72), 1000, 1000);
    ASSERT_TRUE(result.layout);
    EXPECT_EQ(result.layout->renderScale(), 1.0f);
    EXPECT_EQ(result.font->pixelSize(), 72.0f);
    EXPECT_TRUE(VxCreateFittedTextLayout(CVxString("Hello"), requestOf(72), {}, nullptr, 1000, 1000, 0, nullptr));
}

TEST(VxCreateFittedTextLayoutTest, ALargeFontShrinksToTheLargestSizeThatFits)
{
    const char* text = "A caption long enough to wrap over many lines of its box at its size";
    expectLargestFit(text, requestOf(72), 600, 200, false);
    const char* cjk
        = "\xE5\xAD\x97\xE5\xB9\x95\xE6\x96\x87\xE6\x9C\xAC\xE5\xAD\x97\xE5\xB9\x95\xE6\x96\x87\xE6\x9C\xAC";
    expectLargestFit(cjk, requestOf(72, kCjkFamily), 150, 300, true);
}

// A text taller than its box but narrower than it once came back unshrunk, still overflowing.
TEST(VxCreateFittedTextLayoutTest, ATallNarrowTextShrinksToo)
{
    expectLargestFit("a\nb\nc\nd\ne", requestOf(72), 2000, 100, false);
    const char* columns = "\xE5\xAD\x97\n\xE5\xB9\x95\n\xE6\x96\x87\n\xE6\x9C\xAC\n\xE5\xAD\x97";
    expectLargestFit(columns, requestOf(72, kCjkFamily), 100, 2000, true);
}

TEST(VxCreateFittedTextLayoutTest, ASmallFontKeepsItsSizeAndIsDrawnScaledDown)
{
    const char* text = "Small print that needs far more room than the box it is given here";
    const SFit result = fit(text, requestOf(20), 160, 40);
    ASSERT_TRUE(result.layout);
    const float scale = result.layout->renderScale();
    EXPECT_LT(scale, 1.0f);
    EXPECT_FLOAT_EQ(result.layout->boxWidth(), 160 / scale);
    EXPECT_FALSE(overflows(*result.layout, result.layout->boxWidth(), result.layout->boxHeight()));
    EXPECT_LE(result.font->pixelSize(), 20.0f);
}

TEST(VxCreateFittedTextLayoutTest, NothingFitsWithoutTextBoxOrFont)
{
    EXPECT_FALSE(fit("", requestOf(72), 100, 100).layout);
    EXPECT_FALSE(fit("abc", requestOf(72), 0, 100).layout);
    EXPECT_FALSE(fit("abc", requestOf(72), 100, -1).layout);
    const CVxRefPtr<CVxFont> font = requestOf(72).createFont(false);
    EXPECT_FALSE(VxCreateTextLayout(CVxString("abc"), nullptr, {}, 100, 100, 0, nullptr));
    EXPECT_FALSE(VxCreateTextLayout(CVxString("abc"), font.get(), {}, 100, 0, 0, nullptr));
    CVxRefPtr<CVxFont> out = font;
    EXPECT_FALSE(VxShrinkTextLayoutToFit(CVxString("abc"), requestOf(72), {}, nullptr, 100, 100, 0, nullptr, &out));
    EXPECT_FALSE(out) << "the font out is cleared first";
}

TEST(SVxTextFontRequestTest, TheFontCarriesTheRequest)
{
    SVxTextFontRequest request = requestOf(72);
    request.letterSpacingAbsolute = 1;
    request.letterSpacing = 2;
    request.referenceFontSize = 36;
    request.weight = 75 + 128; // only the low seven bits
    request.italic = true;
    request.disableElegantTextHeight = true;
    const CVxRefPtr<CVxFont> font = request.createFont(false);
    EXPECT_TRUE(font->letterSpacingAbsolute());
    EXPECT_FLOAT_EQ(font->letterSpacing(), 4);
    EXPECT_EQ(font->desc().styleBits.weight, 75u);
    EXPECT_EQ(font->desc().styleBits.style, SVxFontStyleBits::Italic);
    EXPECT_EQ(font->desc().styleBits.disableElegantTextHeight, 1u);
    EXPECT_EQ(font->desc().styleBits.noLetterSpacing, 0u);
    EXPECT_EQ(request.createFont(true)->desc().styleBits.noLetterSpacing, 1u);

    // Without a reference size the spacing is taken as written rather than divided by zero.
    request.referenceFontSize = 0;
    EXPECT_FLOAT_EQ(request.createFont(false)->letterSpacing(), 2);
    request.letterSpacingAbsolute = 0;
    request.letterSpacing = 150;
    EXPECT_FLOAT_EQ(request.createFont(false)->letterSpacing(), 150);
}

TEST(SVxTextLayoutRequestTest, EqualRequestsHashAlike)
{
    SVxTextLayoutRequest base;
    base.text = CVxString("caption");
    base.font = requestOf(24.3f);
    base.boxWidth = 100;
    base.boxHeight = 50;
    const auto withList = [](std::initializer_list<CVxTextLayout::Span*> spans) { return makeSpanList(spans); };
    const struct Case {
        const char* name;
        std::function<void(SVxTextLayoutRequest&)> change;
        bool equal;
    } cases[] = {
        { "font size truncates alike", [](SVxTextLayoutRequest& r) { r.font.fontSize = 24.9f; }, true },
        { "other font size", [](SVxTextLayoutRequest& r) { r.font.fontSize = 25; }, false },
        { "box within the fuzz", [](SVxTextLayoutRequest& r) { r.boxWidth = 100.0001f; }, true },
        { "other box", [](SVxTextLayoutRequest& r) { r.boxHeight = 51; }, false },
        { "other text", [](SVxTextLayoutRequest& r) { r.text = CVxString("Caption"); }, false },
        { "other family", [](SVxTextLayoutRequest& r) { r.font.family = CVxString("Serif"); }, false },
        { "other weight", [](SVxTextLayoutRequest& r) { r.font.weight = 75; }, false },
        { "spacing within the fuzz", [](SVxTextLayoutRequest& r) { r.font.letterSpacing = 100.0005f; }, true },
        { "reference size ignored for percentages", [](SVxTextLayoutRequest& r) { r.font.referenceFontSize = 9; },
            true },
        { "vertical", [](SVxTextLayoutRequest& r) { r.vertical = true; }, false },
        { "inner alignment", [](SVxTextLayoutRequest& r) { r.innerAlignment = 2; }, false },
        { "line spacing within the fuzz", [](SVxTextLayoutRequest& r) { r.lineSpacing = 0.0f; }, true },
        { "an empty span list is not none", [&](SVxTextLayoutRequest& r) { r.spanList = withList({}); }, false },
    };
    for (const Case& c : cases) {
        SVxTextLayoutRequest other = base;
        c.change(other);
        EXPECT_EQ(base.equals(other), c.equal) << c.name;
        EXPECT_EQ(other.equals(base), c.equal) << c.name;
        if (c.equal) {
            EXPECT_EQ(base.hash(), other.hash()) << c.name;
        }
    }

    SVxTextLayoutRequest absolute = base;
    absolute.font.letterSpacingAbsolute = 1;
    absolute.font.referenceFontSize = 36;
    SVxTextLayoutRequest otherReference = absolute;
    otherReference.font.referenceFontSize = 40;
    EXPECT_FALSE(absolute.equals(otherReference));

    SVxTextLayoutRequest a = base;
    SVxTextLayoutRequest b = base;
    a.spanList = withList({ new CVxTextLayout::ColorSpan(0, 3, opaque(1, 0, 0)) });
    b.spanList = withList({ new CVxTextLayout::ColorSpan(0, 3, opaque(1, 0, 0.0004f)) });
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hash(), b.hash());
    b.spanList = withList({ new CVxTextLayout::ColorSpan(0, 4, opaque(1, 0, 0)) });
    EXPECT_FALSE(a.equals(b));
}

TEST(CVxZelvanTextLayoutPositionerTest, PlacesLayoutPointsInTheScene)
{
    const float bounds[4] = { 0, 0, 100, 20 };
    const float anchor[2] = { 50, 50 };
    const struct Case {
        const char* name;
        int horizontal;
        int vertical;
        float scale;
        CVxPointF point;
        CVxPointF expected;
    } cases[] = {
        { "centred top left", 0, 0, 1, { 0, 20 }, { 0, 40 } },
        { "centred bottom right", 0, 0, 1, { 100, 0 }, { 100, 60 } },
        { "left and bottom edges on the anchor", 1, 1, 1, { 0, 20 }, { 50, 50 } },
        { "right and top edges on the anchor", 2, 2, 1, { 100, 0 }, { 50, 50 } },
        { "scaled", 1, 1, 2, { 10, 0 }, { 70, 90 } },
    };
    for (const Case& c : cases) {
        const CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner(
            new CVxZelvanTextLayoutPositioner(bounds, anchor, c.horizontal, c.vertical, c.scale));
        const CVxPointF mapped = positioner->mapPoint(c.point);
        EXPECT_FLOAT_EQ(mapped.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(mapped.y, c.expected.y) << c.name;
    }

    const float empty[4] = { 0, 0, 0, 0 };
    const CVxRefPtr<CVxZelvanTextLayoutPositioner> point(new CVxZelvanTextLayoutPositioner(empty, anchor, 0, 0, 1));
    EXPECT_FLOAT_EQ(point->mapPoint({ 0, 0 }).x, 49.5f);
    EXPECT_FLOAT_EQ(point->mapPoint({ 0, 0 }).y, 49.5f);

    const float frame[4] = { 10, 200, 300, 100 };
    const CVxRefPtr<CVxZelvanTextLayoutPositioner> framed(new CVxZelvanTextLayoutPositioner(frame, 2));
    EXPECT_EQ(framed->scale(), 2.0f);
    const std::array<float, 4> corners = framed->mapRect({ 1, 2, 10, 20 });
    EXPECT_FLOAT_EQ(corners[0], 12);
    EXPECT_FLOAT_EQ(corners[1], 196);
    EXPECT_FLOAT_EQ(corners[2], 32);
    EXPECT_FLOAT_EQ(corners[3], 156);
}

} // namespace
