#include "CVxTextLayoutSpanList.h"
#include "TextLayoutTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Span = CVxTextLayout::Span;

TEST(CVxTextLayoutSpanTest, RangesAreNormalised)
{
    const struct Case {
        int start;
        int end;
        int expectedStart;
        int expectedEnd;
    } cases[] = { { -3, -5, 0, 1 }, { 4, 4, 4, 4 }, { 5, 2, 5, 6 }, { 2, 9, 2, 9 } };
    for (const Case& c : cases) {
        const CVxTextLayout::ItalicSpan span(c.start, c.end, true);
        EXPECT_EQ(span.start(), c.expectedStart) << c.start << "," << c.end;
        EXPECT_EQ(span.end(), c.expectedEnd) << c.start << "," << c.end;
    }
}

// Each pair: equal (and so hashing alike) or not, by the tolerance of the span's type.
TEST(CVxTextLayoutSpanTest, ValuesCompareByTheirTypesToleranceAndEqualSpansHashAlike)
{
    CVxRefPtr<CVxTextLayerDesc> outline2(new CVxTextLayerDesc(0));
    outline2->addOutlineLayer(0, 1, 0, 0, 2.0f);
    CVxRefPtr<CVxTextLayerDesc> outline2b(new CVxTextLayerDesc(0));
    outline2b->addOutlineLayer(0, 1, 0, 0, 2.0005f);
    CVxRefPtr<CVxTextLayerDesc> outline3(new CVxTextLayerDesc(0));
    outline3->addOutlineLayer(0, 1, 0, 0, 2.01f);

    const struct Case {
        const char* name;
        std::function<Span*()> a;
        std::function<Span*()> b;
        bool equal;
    } cases[] = {
        { "ratio fuzzy", [] { return new CVxTextLayout::FontSizeRatioSpan(0, 3, 1.5f); },
            [] { return new CVxTextLayout::FontSizeRatioSpan(0, 3, 1.500001f); }, true },
        { "ratio differs", [] { return new CVxTextLayout::FontSizeRatioSpan(0, 3, 1.5f); },
            [] { return new CVxTextLayout::FontSizeRatioSpan(0, 3, 1.51f); }, false },
        { "other range", [] { return new CVxTextLayout::FontSizeRatioSpan(0, 3, 1.5f); },
            [] { return new CVxTextLayout::FontSizeRatioSpan(0, 4, 1.5f); }, false },
        { "other type", [] { return new CVxTextLayout::OpacitySpan(0, 3, 0.5f); },
            [] { return new CVxTextLayout::BodyOpacitySpan(0, 3, 0.5f); }, false },
        { "family", [] { return new CVxTextLayout::FamilySpan(0, 3, CVxString("A")); },
            [] { return new CVxTextLayout::FamilySpan(0, 3, CVxString("A")); }, true },
        { "family case", [] { return new CVxTextLayout::FamilySpan(0, 3, CVxString("A")); },
            [] { return new CVxTextLayout::FamilySpan(0, 3, CVxString("a")); }, false },
        { "weight", [] { return new CVxTextLayout::WeightSpan(0, 3, 75); },
            [] { return new CVxTextLayout::WeightSpan(0, 3, 76); }, false },
        { "underline", [] { return new CVxTextLayout::UnderlineSpan(0, 3, true); },
            [] { return new CVxTextLayout::UnderlineSpan(0, 3, true); }, true },
        { "colour within 0.001", [] { return new CVxTextLayout::ColorSpan(0, 3, opaque(1, 0, 0)); },
            [] { return new CVxTextLayout::ColorSpan(0, 3, opaque(0.9995f, 0, 0)); }, true },
        { "colour differs", [] { return new CVxTextLayout::SecondaryColorSpan(0, 3, opaque(1, 0, 0)); },
            [] { return new CVxTextLayout::SecondaryColorSpan(0, 3, opaque(0.99f, 0, 0)); }, false },
        { "opacity within 0.01", [] { return new CVxTextLayout::ShadowOpacitySpan(0, 3, 0.5f); },
            [] { return new CVxTextLayout::ShadowOpacitySpan(0, 3, 0.509f); }, true },
        { "outline width fuzzy", [] { return new CVxTextLayout::OutlineWidthSpan(0, 3, 2.0f); },
            [] { return new CVxTextLayout::OutlineWidthSpan(0, 3, 2.1f); }, false },
        { "layer descs within tolerance", [&] { return new CVxTextLayout::LayerDescSpan(0, 3, outline2); },
            [&] { return new CVxTextLayout::LayerDescSpan(0, 3, outline2b); }, true },
        { "layer descs apart", [&] { return new CVxTextLayout::LayerDescSpan(0, 3, outline2); },
            [&] { return new CVxTextLayout::LayerDescSpan(0, 3, outline3); }, false },
        { "both descs null", [] { return new CVxTextLayout::LayerDescSpan(0, 3, nullptr); },
            [] { return new CVxTextLayout::LayerDescSpan(0, 3, nullptr); }, true },
        { "one desc null", [&] { return new CVxTextLayout::LayerDescSpan(0, 3, outline2); },
            [] { return new CVxTextLayout::LayerDescSpan(0, 3, nullptr); }, false },
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Span> a(c.a());
        const std::unique_ptr<Span> b(c.b());
        EXPECT_EQ(a->equals(b.get()), c.equal) << c.name;
        EXPECT_EQ(b->equals(a.get()), c.equal) << c.name;
        EXPECT_FALSE(a->equals(nullptr)) << c.name;
        if (c.equal) {
            EXPECT_EQ(a->hash(), b->hash()) << c.name;
        }
    }
}

std::string describe(const SVxTextSpanSegment& segment)
{
    std::string text = "[" + std::to_string(segment.start) + "," + std::to_string(segment.end) + ")";
    for (int type = Span::kFirstRenderType; type <= Span::kLastRenderType; ++type) {
        if (const SVxSegmentSpan* governing = segment.find(type))
            text += " " + std::to_string(type) + ":" + std::to_string(governing->spanIndex);
    }
    return text;
}

std::vector<std::string> segmentsOf(CVxTextLayoutSpanList& list)
{
    list.close();
    list.ensureRenderSegments();
    std::vector<std::string> segments;
    int ordinal = 0;
    for (const auto& entry : list.renderSegments()) {
        EXPECT_EQ(entry.second.ordinal, ordinal++);
        segments.push_back(describe(entry.second));
    }
    return segments;
}

TEST(CVxTextLayoutSpanListTest, SegmentsTileTheRenderSpansAndTheLaterPushedSpanGoverns)
{
    const auto overlapping = makeSpanList(
        { new CVxTextLayout::ColorSpan(2, 5, opaque(1, 0, 0)), new CVxTextLayout::ColorSpan(4, 8, opaque(0, 0, 1)) });
    EXPECT_EQ(segmentsOf(*overlapping), (std::vector<std::string> { "[0,2)", "[2,4) 7:0", "[4,5) 7:1", "[5,8) 7:1" }));

    // Shaping spans make no segments; an empty span still draws a boundary; the same type over the
    // same range is governed by the span pushed last, whatever the push order of the starts.
    const auto mixed = makeSpanList({ new CVxTextLayout::WeightSpan(0, 9, 75),
        new CVxTextLayout::OpacitySpan(3, 6, 0.5f), new CVxTextLayout::OpacitySpan(1, 6, 0.2f),
        new CVxTextLayout::OutlineWidthSpan(4, 4, 1), new CVxTextLayout::ShadowOpacitySpan(0, 2, 0.3f) });
    EXPECT_EQ(segmentsOf(*mixed),
        (std::vector<std::string> { "[0,1) 12:4", "[1,2) 9:2 12:4", "[2,3) 9:2", "[3,4) 9:2", "[4,6) 9:2" }));

    const auto shapingOnly = makeSpanList({ new CVxTextLayout::WeightSpan(0, 9, 75) });
    EXPECT_TRUE(segmentsOf(*shapingOnly).empty());
}

TEST(CVxTextLayoutSpanListTest, FindsTheSegmentHoldingAPosition)
{
    const auto list = makeSpanList(
        { new CVxTextLayout::ColorSpan(2, 5, opaque(1, 0, 0)), new CVxTextLayout::ColorSpan(4, 8, opaque(0, 0, 1)) });
    list->close();
    EXPECT_EQ(list->findRenderSegment(0), nullptr) << "not built yet";
    list->ensureRenderSegments();
    const struct Case {
        int position;
        int start; // -1: none
    } cases[]
        = { { -1, -1 }, { 0, 0 }, { 1, 0 }, { 2, 2 }, { 3, 2 }, { 4, 4 }, { 6, 5 }, { 7, 5 }, { 8, -1 }, { 99, -1 } };
    for (const Case& c : cases) {
        const SVxTextSpanSegment* segment = list->findRenderSegment(c.position);
        EXPECT_EQ(segment ? segment->start : -1, c.start) << c.position;
    }
}

TEST(CVxTextLayoutSpanListTest, AClosedListLeavesThePushedSpanWithTheCaller)
{
    CVxRefPtr<CVxTextLayoutSpanList> list(new CVxTextLayoutSpanList);
    auto span = std::make_unique<CVxTextLayout::ItalicSpan>(0, 1, true);
    EXPECT_TRUE(list->push(std::move(span)));
    EXPECT_FALSE(span);
    EXPECT_FALSE(list->push(std::unique_ptr<CVxTextLayout::Span>()));

    const CVxRefPtr<CVxQtTextLayout> layout
        = makeTestLayout({ "ab", kLatinFamily, 20, {}, 1000, 1000, false, 100, list.get() });
    EXPECT_FALSE(list->isOpen()) << "the first layout closes the list";
    auto late = std::make_unique<CVxTextLayout::ItalicSpan>(1, 2, true);
    EXPECT_FALSE(list->push(std::move(late)));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->start(), 1);
    EXPECT_EQ(list->spans().size(), 1u);
}

} // namespace
