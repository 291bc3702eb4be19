#include "CVxQtTextLayout.h"
#include "LoggerTest.h"
#include "TextLayoutTesting.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <string>

namespace {

using Span = CVxTextLayout::Span;

SVxTextLayoutOptions optionsWith(
    std::uint32_t alignment, std::uint32_t wrapMode = VxWrapAtWordBoundary, std::uint32_t innerAlignment = 0)
{
    SVxTextLayoutOptions options;
    options.flags.alignment = alignment;
    options.flags.wrapMode = wrapMode;
    options.flags.innerAlignment = innerAlignment;
    return options;
}

SVxTextGlyphInfo infoOf(CVxTextLayout& layout, int line, int glyph)
{
    SVxTextGlyphInfo info;
    EXPECT_TRUE(layout.glyphInfo(line, glyph, &info)) << line << "/" << glyph;
    return info;
}

class CVxQtTextLayoutTest : public LoggerTest { };

TEST_F(CVxQtTextLayoutTest, EmptyTextHasNoLinesAndAnAnchoredBoundingRect)
{
    const struct Case {
        const char* name;
        std::uint32_t alignment;
        bool vertical;
        CVxRectF expected;
    } cases[] = {
        { "left top", VxAlignLeft | VxAlignTop, false, { 0, 0, 0, 0 } },
        { "right bottom", VxAlignRight | VxAlignBottom, false, { 100, 50, -100, -50 } },
        { "centred", VxAlignHCenter | VxAlignVCenter, false, { 50, 25, -50, -25 } },
        { "vertical: bottom is x, right is y", VxAlignRight | VxAlignBottom, true, { 100, 50, -100, -50 } },
        { "vertical centred", VxAlignHCenter | VxAlignVCenter, true, { 50, 25, -50, -25 } },
        { "vertical: right alone moves y", VxAlignRight, true, { 0, 50, 0, -50 } },
    };
    for (const Case& c : cases) {
        const auto layout = makeTestLayout({ "", kLatinFamily, 20, optionsWith(c.alignment), 100, 50, c.vertical });
        EXPECT_EQ(layout->lineCount(), 0) << c.name;
        EXPECT_EQ(layout->glyphCount(0), 0) << c.name;
        const CVxRectF r = layout->boundingRect();
        EXPECT_EQ(r.x, c.expected.x) << c.name;
        EXPECT_EQ(r.y, c.expected.y) << c.name;
        EXPECT_EQ(r.width, c.expected.width) << c.name;
        EXPECT_EQ(r.height, c.expected.height) << c.name;
    }
    const auto layout = makeTestLayout({ "" });
    const std::string log = debugOutputOf([&] { layout->lineRect(0); });
    EXPECT_EQ(log, "lineNum is invalid\n");
    SVxTextGlyphInfo info;
    EXPECT_FALSE(layout->glyphInfo(0, 0, &info));
}

TEST_F(CVxQtTextLayoutTest, ATrailingLineBreakGivesALastLineOfWidthOne)
{
    const auto layout = makeTestLayout({ "ab\n" });
    ASSERT_EQ(layout->lineCount(), 2);
    EXPECT_EQ(layout->glyphCount(1), 0);
    const CVxRectF last = layout->lineRect(1);
    EXPECT_EQ(last.width, 1.0f);
    EXPECT_GT(last.y, layout->lineRect(0).y);
    EXPECT_EQ(infoOf(*layout, 0, 0).pixelSize, 20.0f);
}

// Without wrapping the lines align inside the widest of them; the vertical alignment still uses the
// box's height.
TEST_F(CVxQtTextLayoutTest, UnwrappedLinesAlignInsideTheWidestLine)
{
    const auto layout = makeTestLayout({ "wide line here\nnarrow", kLatinFamily, 20,
        optionsWith(VxAlignHCenter | VxAlignVCenter, VxNoWrap), 1000, 400 });
    ASSERT_EQ(layout->lineCount(), 2);
    const CVxRectF wide = layout->lineRect(0);
    const CVxRectF narrow = layout->lineRect(1);
    EXPECT_NEAR(wide.x, 0, 0.01);
    EXPECT_NEAR(narrow.x + narrow.width / 2, wide.width / 2, 0.6);
    const CVxRectF bounds = layout->boundingRect();
    EXPECT_NEAR(bounds.y, (400 - bounds.height) / 2, 0.01);
    // The glyphs moved with their lines.
    EXPECT_NEAR(infoOf(*layout, 1, 0).rect.x, narrow.x, 3);
}

TEST_F(CVxQtTextLayoutTest, InnerAlignmentMovesLinesAgainstTheWidestOne)
{
    const char* text = "a long first line\nshort";
    const auto plain = makeTestLayout({ text, kLatinFamily, 20, optionsWith(VxAlignLeft, VxNoWrap) });
    const auto same = makeTestLayout({ text, kLatinFamily, 20, optionsWith(VxAlignLeft, VxNoWrap, 1) });
    const auto right = makeTestLayout({ text, kLatinFamily, 20, optionsWith(VxAlignLeft, VxNoWrap, 2) });
    const float W = plain->lineRect(0).width;
    const float w = plain->lineRect(1).width;
    EXPECT_EQ(same->lineRect(1).x, plain->lineRect(1).x);
    EXPECT_NEAR(right->lineRect(1).x, plain->lineRect(1).x + (W - w), 0.01);
    EXPECT_NEAR(infoOf(*right, 1, 0).originX, infoOf(*plain, 1, 0).originX + (W - w), 0.01);
    EXPECT_EQ(right->lineRect(0).x, plain->lineRect(0).x);
}

TEST_F(CVxQtTextLayoutTest, WideLetterSpacingCentresGlyphsInTheirCells)
{
    const auto normal = makeTestLayout({ "MM" });
    const auto wide = makeTestLayout({ "MM", kLatinFamily, 20, {}, 1000, 1000, false, 150 });
    const auto narrow = makeTestLayout({ "MM", kLatinFamily, 20, {}, 1000, 1000, false, 50 });
    const double spacing = wide->font()->qtFont().letterSpacing();
    EXPECT_NEAR(spacing, QFontMetricsF(normal->font()->qtFont()).horizontalAdvance(QLatin1Char('M')) * 0.5, 0.01);
    EXPECT_FLOAT_EQ(infoOf(*wide, 0, 0).originX - infoOf(*normal, 0, 0).originX, float(std::floor(spacing * 0.5)));
    EXPECT_FLOAT_EQ(infoOf(*narrow, 0, 0).originX, infoOf(*normal, 0, 0).originX);
}

TEST_F(CVxQtTextLayoutTest, TheGlyphIndexNumbersGlyphsWordsAndLines)
{
    const auto layout = makeTestLayout({ "ab cd\nef" });
    const SVxTextGlyphIndex& index = layout->getGlyphIndex();
    ASSERT_EQ(index.glyphs.size(), 7u);
    EXPECT_EQ(index.visibleGlyphs.size(), 6u);
    ASSERT_EQ(index.words.size(), 3u);
    EXPECT_EQ(index.words[0].first, 0);
    EXPECT_EQ(index.words[0].end, 2);
    EXPECT_EQ(index.words[1].first, 3);
    EXPECT_EQ(index.words[1].end, 5);
    EXPECT_EQ(index.words[2].first, 5);
    EXPECT_EQ(index.words[2].end, 7);
    ASSERT_EQ(index.lines.size(), 2u);
    EXPECT_EQ(index.lines[0].end, 5);
    EXPECT_EQ(index.lines[1].first, 5);
    const SVxTextGlyphEntry* space = index.find({ 0, 2 });
    ASSERT_TRUE(space);
    EXPECT_EQ(space->visibleNumber, -1);
    EXPECT_EQ(space->wordNumber, -1);
    const SVxTextGlyphEntry* e = index.find({ 1, 0 });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->glyphNumber, 5);
    EXPECT_EQ(e->visibleNumber, 4);
    EXPECT_EQ(e->wordNumber, 2);
    EXPECT_EQ(e->line, 1);
    EXPECT_EQ(index.find({ 1, 9 }), nullptr);
    EXPECT_EQ(&layout->getGlyphIndex(), &index);
}

TEST_F(CVxQtTextLayoutTest, UnderlineBarsFollowTheSpanSegmentsAndEndTheGlyphIndex)
{
    SVxTextLayoutOptions options;
    options.flags.underline = 1;
    const auto spans = makeSpanList(
        { new CVxTextLayout::ColorSpan(0, 1, opaque(1, 0, 0)), new CVxTextLayout::ColorSpan(1, 2, opaque(0, 1, 0)) });
    const auto layout = makeTestLayout({ "ab", kLatinFamily, 20, options, 1000, 1000, false, 100, spans.get() });
    ASSERT_EQ(layout->glyphCount(0), 4);
    const SVxTextGlyphInfo a = infoOf(*layout, 0, 0);
    const SVxTextGlyphInfo b = infoOf(*layout, 0, 1);
    const SVxTextGlyphInfo firstBar = infoOf(*layout, 0, 2);
    const SVxTextGlyphInfo secondBar = infoOf(*layout, 0, 3);
    const CVxRectF line = layout->lineRect(0);
    EXPECT_TRUE(firstBar.isDecoration);
    EXPECT_FLOAT_EQ(firstBar.rect.x, a.originX);
    EXPECT_FLOAT_EQ(firstBar.rect.x + firstBar.rect.width, b.originX);
    EXPECT_FLOAT_EQ(firstBar.rect.y, line.y + line.height);
    EXPECT_FLOAT_EQ(firstBar.rect.height, layout->underlineThickness());
    EXPECT_EQ(firstBar.spanIndex[Span::Color - Span::kFirstRenderType], 0);
    EXPECT_EQ(secondBar.spanIndex[Span::Color - Span::kFirstRenderType], 1);
    EXPECT_FLOAT_EQ(secondBar.rect.x + secondBar.rect.width, line.x + line.width);
    EXPECT_NEAR(layout->boundingRect().height, line.height + 2 * layout->underlineThickness(), 0.01);
    EXPECT_EQ(layout->getGlyphIndex().glyphs.size(), 2u);

    // Without underline and spans there are no bars; an underline span alone makes them.
    EXPECT_EQ(makeTestLayout({ "ab" })->glyphCount(0), 2);
    const auto underlined = makeSpanList({ new CVxTextLayout::UnderlineSpan(1, 2, true) });
    const auto partly = makeTestLayout({ "ab", kLatinFamily, 20, {}, 1000, 1000, false, 100, underlined.get() });
    ASSERT_EQ(partly->glyphCount(0), 3);
    EXPECT_FLOAT_EQ(infoOf(*partly, 0, 2).rect.x, infoOf(*partly, 0, 1).originX);
}

TEST_F(CVxQtTextLayoutTest, ShapingSpansChangeSizeAndFontOfTheirCharacters)
{
    const auto spans = makeSpanList({ new CVxTextLayout::FontSizeRatioSpan(1, 2, 2.0f),
        new CVxTextLayout::FamilySpan(2, 3, CVxString(kCjkFamily)), new CVxTextLayout::FontSizeRatioSpan(3, 4, 0.0f) });
    const auto layout = makeTestLayout({ "abcd", kLatinFamily, 20, {}, 1000, 1000, false, 100, spans.get() });
    ASSERT_EQ(layout->glyphCount(0), 4);
    const SVxTextGlyphInfo a = infoOf(*layout, 0, 0);
    const SVxTextGlyphInfo b = infoOf(*layout, 0, 1);
    EXPECT_EQ(layout->fontRatio(a), 1.0f);
    EXPECT_EQ(b.pixelSize, 40.0f);
    EXPECT_EQ(layout->fontRatio(b), 2.0f);
    EXPECT_EQ(infoOf(*layout, 0, 3).pixelSize, 20.0f) << "a size of no pixels sets nothing";
    EXPECT_EQ(layout->lines()[0][2]->rawFont.familyName(), QString(kCjkFamily));
    EXPECT_EQ(layout->lines()[0][0]->rawFont.familyName(), QString(kLatinFamily));
}

TEST_F(CVxQtTextLayoutTest, ColourGlyphsComeFromEmojiFontsAsOneGlyphRuns)
{
    const auto spans = makeSpanList({ new CVxTextLayout::FamilySpan(1, 3, CVxString(kEmojiFamily)) });
    // U+1F600 in the emoji font, and once more in DejaVu Sans, which draws it as an outline.
    const auto layout = makeTestLayout(
        { "a\xF0\x9F\x98\x80\xF0\x9F\x98\x80", kLatinFamily, 40, {}, 1000, 1000, false, 100, spans.get() });
    ASSERT_EQ(layout->glyphCount(0), 3);
    const SVxQtTextGlyph& emoji = *layout->lines()[0][1];
    EXPECT_TRUE(emoji.isColorGlyph);
    EXPECT_TRUE(emoji.path.isEmpty());
    ASSERT_TRUE(emoji.glyphRun);
    EXPECT_EQ(emoji.glyphRun->glyphIndexes().size(), 1);
    EXPECT_EQ(emoji.glyphRun->positions()[0], QPointF(emoji.originX, emoji.originY));
    EXPECT_FALSE(infoOf(*layout, 0, 1).isBlank);
    const SVxQtTextGlyph& outlined = *layout->lines()[0][2];
    EXPECT_FALSE(outlined.isColorGlyph);
    EXPECT_FALSE(outlined.path.isEmpty());
    EXPECT_EQ(outlined.glyphRun, nullptr);
}

TEST_F(CVxQtTextLayoutTest, VerticalTextStacksColumnsFromTheRight)
{
    // U+4E00 U+4E8C U+4E09, a line break, U+56DB.
    const char* text = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\n\xE5\x9B\x9B";
    const auto layout = makeTestLayout({ text, kCjkFamily, 100, {}, 1000, 1000, true });
    ASSERT_EQ(layout->lineCount(), 2);
    ASSERT_EQ(layout->glyphCount(0), 3);
    const CVxRectF first = layout->lineRect(0);
    const CVxRectF second = layout->lineRect(1);
    EXPECT_FLOAT_EQ(first.x + first.width, 1000);
    EXPECT_FLOAT_EQ(second.x + second.width, first.x);
    const float advance = float(100 * 0.244140625f) + float(100 * 0.927734375f);
    EXPECT_FLOAT_EQ(infoOf(*layout, 0, 1).originY - infoOf(*layout, 0, 0).originY, advance);
    EXPECT_FLOAT_EQ(infoOf(*layout, 0, 0).originY, 100 * 0.927734375f);
    // Each glyph's box is centred in its column.
    const SVxTextGlyphInfo g = infoOf(*layout, 0, 1);
    EXPECT_NEAR(g.rect.x + g.rect.width / 2, first.x + first.width / 2, 0.01);
    EXPECT_FLOAT_EQ(layout->getGlyphBounds().y, layout->boundingRect().y);
}

// Columns lay their blocks out apart from the document, yet must shape with the same fonts as lines.
TEST_F(CVxQtTextLayoutTest, VerticalColumnsShapeTheGlyphsOfTheHorizontalLines)
{
    const auto spans
        = makeSpanList({ new CVxTextLayout::FontSizeRatioSpan(1, 3, 1.5f), new CVxTextLayout::WeightSpan(2, 5, 75),
            new CVxTextLayout::ItalicSpan(4, 7, true), new CVxTextLayout::FamilySpan(9, 11, CVxString(kCjkFamily)) });
    // A line separator (U+2028) breaks a block in two lines; CJK falls back to another font.
    const char* text = "ab\xE5\xAD\x97"
                       "cd\xE2\x80\xA8"
                       "ef\ngh\xE5\xB9\x95";
    const auto lines
        = makeTestLayout({ text, kLatinFamily, 30, optionsWith(0, VxNoWrap), 1000, 1000, false, 100, spans.get() });
    const auto columns
        = makeTestLayout({ text, kLatinFamily, 30, optionsWith(0, VxNoWrap), 1000, 1000, true, 100, spans.get() });
    ASSERT_EQ(lines->lineCount(), 3);
    ASSERT_EQ(columns->lineCount(), 3);
    for (std::size_t l = 0; l < lines->lines().size(); ++l) {
        ASSERT_EQ(columns->lines()[l].size(), lines->lines()[l].size()) << l;
        for (std::size_t g = 0; g < lines->lines()[l].size(); ++g) {
            const SVxQtTextGlyph& expected = *lines->lines()[l][g];
            const SVxQtTextGlyph& actual = *columns->lines()[l][g];
            EXPECT_EQ(actual.glyphId, expected.glyphId) << l << "/" << g;
            EXPECT_EQ(actual.rawFont.familyName(), expected.rawFont.familyName()) << l << "/" << g;
            EXPECT_EQ(actual.rawFont.pixelSize(), expected.rawFont.pixelSize()) << l << "/" << g;
            EXPECT_EQ(actual.rawFont.weight(), expected.rawFont.weight()) << l << "/" << g;
            EXPECT_EQ(actual.rawFont.style(), expected.rawFont.style()) << l << "/" << g;
        }
    }
}

TEST_F(CVxQtTextLayoutTest, VerticalColumnsWrapAtTheBoxHeightAndEmptyLinesKeepAColumn)
{
    const char* text = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89"; // three CJK characters
    // With no box height every glyph after a column's first starts a new column; only the layout's
    // own constructor takes such a box, the factory refuses it.
    const CVxRefPtr<CVxFont> font = makeTestFont(kCjkFamily, 50, true);
    const CVxRefPtr<CVxQtTextLayout> unbounded(
        new CVxQtTextLayout(CVxString::fromUtf8(text), font.get(), {}, 1000, 0, CVxTextLayout::kVertical, nullptr));
    EXPECT_EQ(unbounded->lineCount(), 3);
    const auto twoPerColumn = makeTestLayout({ text, kCjkFamily, 50, {}, 1000, 120, true });
    EXPECT_EQ(twoPerColumn->lineCount(), 2);
    const auto unwrapped
        = makeTestLayout({ text, kCjkFamily, 50, optionsWith(VxAlignLeft, VxNoWrap), 1000, 120, true });
    EXPECT_EQ(unwrapped->lineCount(), 1);

    const auto gap = makeTestLayout({ "a\n\nb", kLatinFamily, 50, {}, 1000, 1000, true });
    ASSERT_EQ(gap->lineCount(), 3);
    EXPECT_EQ(gap->glyphCount(1), 0);
    EXPECT_FLOAT_EQ(gap->lineRect(1).width, 2 * gap->font()->advance('X'));
    EXPECT_FLOAT_EQ(gap->lineRect(1).height, 1);
}

TEST_F(CVxQtTextLayoutTest, PiecesCutARangeAtTheSegments)
{
    const auto spans = makeSpanList({ new CVxTextLayout::OpacitySpan(2, 4, 0.5f) });
    const auto layout = makeTestLayout({ "abcdefg", kLatinFamily, 20, {}, 1000, 1000, false, 100, spans.get() });
    const auto pieces = layout->piecesOf(1, 6);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].start, 1);
    EXPECT_EQ(pieces[0].end, 2);
    EXPECT_EQ(pieces[1].start, 2);
    EXPECT_EQ(pieces[1].end, 4);
    ASSERT_TRUE(pieces[1].segment);
    EXPECT_EQ(pieces[2].segment, nullptr);
    EXPECT_EQ(pieces[2].end, 6);
    const auto plain = makeTestLayout({ "abc" })->piecesOf(0, 3);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].segment, nullptr);
}

// Indices and ordinals past 16 bits stay positive (they were kept in 16 bits and wrapped).
TEST_F(CVxQtTextLayoutTest, SpanIndicesAndSegmentOrdinalsHoldPast16Bits)
{
    CVxRefPtr<CVxTextLayoutSpanList> many(new CVxTextLayoutSpanList);
    for (int i = 0; i < 40000; ++i)
        many->push(std::make_unique<CVxTextLayout::ColorSpan>(0, 1, opaque(1, 0, 0)));
    const auto layout = makeTestLayout({ "a", kLatinFamily, 20, {}, 1000, 1000, false, 100, many.get() });
    EXPECT_EQ(infoOf(*layout, 0, 0).spanIndex[Span::Color - Span::kFirstRenderType], 39999);

    const std::string longRun(33000, '.');
    const auto run = makeSpanList({ new CVxTextLayout::OpacitySpan(0, 33000, 0.5f) });
    const auto dots = makeTestLayout(
        { longRun.c_str(), kLatinFamily, 2, optionsWith(VxAlignLeft, VxNoWrap), 1000, 1000, false, 100, run.get() });
    ASSERT_EQ(dots->glyphCount(0), 33000);
    EXPECT_EQ(infoOf(*dots, 0, 32999).segmentOrdinal, 32999);
}

} // namespace
