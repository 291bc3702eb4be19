// A caption's rectangles measured from its layout, against layouts made directly at the caption
// engine's size, and the caption's span records turned into layout spans.
#include "VxCaptionTextLayout.h"
#include "CVxTextLayerDesc.h"
#include "TextLayoutTesting.h"
#include "VxCaptionSpanLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

SVxTextTrackDesc captionDesc(float height = 72)
{
    SVxTextTrackDesc desc;
    desc.fontFamily = CVxString::fromUtf8(kLatinFamily);
    desc.height = height;
    return desc;
}

SVxCaptionTextSpan span(int type, int start, int end, const CVxVariant& value)
{
    SVxCaptionTextSpan record;
    record.type = type;
    record.start = start;
    record.end = end;
    record.value = value;
    return record;
}

void expectRect(const SVxRectF& got, const SVxRectF& want, float tolerance = 1e-3f)
{
    EXPECT_NEAR(got.left, want.left, tolerance);
    EXPECT_NEAR(got.top, want.top, tolerance);
    EXPECT_NEAR(got.right, want.right, tolerance);
    EXPECT_NEAR(got.bottom, want.bottom, tolerance);
}

} // namespace

TEST(VxCaptionSpanLayoutTest, RecordsBecomeLayoutSpansWithTheirRangesMended)
{
    EXPECT_FALSE(buildCaptionSpanList({}));
    // Changes nothing, or lacks its value: no span at all.
    EXPECT_FALSE(buildCaptionSpanList(
        { span(0, 0, 3, CVxVariant(1.0004f)), span(1, 0, 3, CVxVariant()), span(6, 0, 1, CVxVariant()),
            span(12, 0, 1, CVxVariant()), span(13, 0, 1, CVxVariant()), span(99, 0, 1, CVxVariant(1)) }));

    const CVxRefPtr<CVxTextLayoutSpanList> list = buildCaptionSpanList({ span(3, -2, -5, CVxVariant(-3.0f)),
        span(0, 4, 2, CVxVariant(1.5f)), span(5, 0, 2, CVxVariant(700)), span(4, 1, 2, CVxVariant(CVxString("Serif"))),
        span(8, 0, 9, CVxVariant(0.25f)), span(12, 0, 4, CVxVariant(2.0f)) });
    ASSERT_TRUE(list);
    const auto& spans = list->spans();
    ASSERT_EQ(spans.size(), 6u);
    const auto* width = static_cast<const CVxTextLayout::OutlineWidthSpan*>(spans[0].get());
    EXPECT_EQ(width->type(), CVxTextLayout::Span::OutlineWidth);
    EXPECT_EQ(width->start(), 0);
    EXPECT_EQ(width->end(), 1);
    EXPECT_EQ(width->value(), 0);
    const auto* ratio = static_cast<const CVxTextLayout::FontSizeRatioSpan*>(spans[1].get());
    EXPECT_EQ(ratio->start(), 4);
    EXPECT_EQ(ratio->end(), 5);
    EXPECT_EQ(ratio->value(), 1.5f);
    // CSS 700 on Qt's scale.
    EXPECT_EQ(static_cast<const CVxTextLayout::WeightSpan*>(spans[2].get())->value(), 75);
    EXPECT_EQ(static_cast<const CVxTextLayout::FamilySpan*>(spans[3].get())->value().toStdString(), "Serif");
    EXPECT_EQ(static_cast<const CVxTextLayout::OpacitySpan*>(spans[4].get())->value(), 0.25f);
    const auto* normal = static_cast<const CVxTextLayout::LayerDescSpan*>(spans[5].get());
    ASSERT_TRUE(normal->value());
    EXPECT_TRUE(normal->value()->derivedFromStyle());
}

TEST(VxCaptionTextLayoutTest, AFreeCaptionIsAnchoredByItsAlignments)
{
    SVxTextTrackDesc desc = captionDesc(64);
    desc.useTypographicConstraint = true;
    desc.alignX = 2;
    desc.posX = 100;
    desc.alignY = 1;
    desc.posY = -20;
    const CVxString text = CVxString::fromUtf8("Hello");
    // The same text at the caption engine's size, scaled to 64 units.
    const CVxRefPtr<CVxQtTextLayout> direct = makeTestLayout({ "Hello", kLatinFamily, 256 });
    const CVxRectF typographic = direct->boundingRect();
    const CVxRectF glyphs = direct->getGlyphBounds();
    const float s = 64.0f / 256;

    SVxRectF glyphRect;
    const SVxRectF rect = getFreeCaptionRects(text, desc, 0, &glyphRect);
    expectRect(rect, { 100 - typographic.width * s, -20 + typographic.height * s, 100, -20 });
    // The ink keeps its place against the typographic box.
    EXPECT_NEAR(glyphRect.left, rect.left + (glyphs.x - typographic.x) * s, 1e-3);
    EXPECT_NEAR(glyphRect.top, rect.top - (glyphs.y - typographic.y) * s, 1e-3);
    EXPECT_NEAR(glyphRect.right - glyphRect.left, glyphs.width * s, 1e-3);

    // Anchored by the ink instead, centred; an outline of 6 grows both by 3 on every side.
    desc.useTypographicConstraint = false;
    desc.alignX = 0;
    desc.alignY = 0;
    desc.posX = 0;
    desc.posY = 0;
    SVxRectF outlined;
    getFreeCaptionRects(text, desc, 6, &outlined);
    const float w = glyphs.width * s / 2 + 3;
    const float h = glyphs.height * s / 2 + 3;
    expectRect(outlined, { -w, h, w, -h });
}

TEST(VxCaptionTextLayoutTest, AFrameCaptionLiesInItsFrameAsAligned)
{
    SVxTextTrackDesc desc = captionDesc(40);
    desc.frameCaption = true;
    desc.textAlign = VxTextAlignRight;
    desc.textVertAlign = VxTextAlignBottom;
    const SVxRectF frame { -300, 100, 200, -60 };
    SVxRectF glyphRect;
    const SVxRectF rect = getFrameCaptionRects(CVxString::fromUtf8("Two words"), desc, frame, 0, &glyphRect);
    EXPECT_NEAR(rect.right, frame.right, 1);
    EXPECT_NEAR(rect.bottom, frame.bottom, 1);
    EXPECT_GT(rect.left, frame.left);
    EXPECT_LT(rect.top, frame.top);
    // One line of a 40-unit font; the ink lies within it.
    EXPECT_GT(rect.top - rect.bottom, 40);
    EXPECT_LT(rect.top - rect.bottom, 60);
    EXPECT_GE(glyphRect.bottom, rect.bottom - 1e-3);
    EXPECT_LE(glyphRect.top, rect.top + 1e-3);

    // Without a complex render an outline grows the rectangles by half its width.
    SVxRectF outlined;
    getFrameCaptionRects(CVxString::fromUtf8("Two words"), desc, frame, 4, &outlined);
    expectRect(outlined, { glyphRect.left - 2, glyphRect.top + 2, glyphRect.right + 2, glyphRect.bottom - 2 });
    // A complex render's margins take the outline's place.
    desc.complexRender = CVxRefPtr<CVxStoryboardCaptionComplexRender>(new CVxStoryboardCaptionComplexRender());
    desc.complexRender->marginX = 5;
    desc.complexRender->marginY = 7;
    const SVxRectF framed = getFrameCaptionRects(CVxString::fromUtf8("Two words"), desc, frame, 4, nullptr);
    expectRect(framed, { rect.left - 5, rect.top + 7, rect.right + 5, rect.bottom - 7 });
}

TEST(VxCaptionTextLayoutTest, WithoutAHeightOrAFrameThereIsNoLayoutAndNoRectangles)
{
    const CVxString text = CVxString::fromUtf8("Hello");
    const SVxRectF zero { 0, 0, 0, 0 };
    for (const float height : { 0.0f, -10.0f }) {
        SVxRectF glyphRect { 1, 1, 1, 1 };
        const SVxTextTrackDesc desc = captionDesc(height);
        EXPECT_FALSE(buildCaptionTextLayout(desc, text, nullptr));
        expectRect(getFreeCaptionRects(text, desc, 2, &glyphRect), zero);
        expectRect(glyphRect, zero);
        EXPECT_TRUE(std::isfinite(getFrameCaptionRects(text, desc, { -10, 10, 10, -10 }, 0, nullptr).left));
    }
    SVxTextTrackDesc frameDesc = captionDesc();
    frameDesc.frameCaption = true;
    EXPECT_FALSE(buildCaptionTextLayout(frameDesc, text, nullptr));
    const SVxRectF flat { 50, 40, 50, -40 };
    EXPECT_FALSE(buildCaptionTextLayout(frameDesc, text, &flat));
    SVxRectF glyphRect { 1, 1, 1, 1 };
    expectRect(getFrameCaptionRects(text, frameDesc, flat, 0, &glyphRect), zero);
    expectRect(glyphRect, zero);
}
