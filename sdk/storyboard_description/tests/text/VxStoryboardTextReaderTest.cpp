/*
 * Feeds small storyboard documents to the description reader and checks what lands in the text
 * description: defaults, clamped values, refused children and log messages. Each fixture test
 * builds its document through one helper, which parses a scene with a single text track and hands
 * back a pointer into the description it has just stored. The next call replaces that description,
 * so checks on one result have to come before the following read. The last two tests need no
 * document and call the rectangle mapping and random order functions directly.
 */
#include "VxStoryboardTextReader.h"

#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxStoryboardTrackItem.h"
#include "StoryboardDocuments.h"
#include "StoryboardLogTest.h"
#include "VxStoryboardTextGeometry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::HasSubstr;

namespace {

// Keeps the latest parsed description alive for the test body, since the pointers that read()
// returns are borrowed from it.
class VxStoryboardTextReaderTest : public StoryboardLogTest {
protected:
    // The text description of a scene's one text track, with the attributes and children.
    const CVxStoryboardTextDesc* read(const std::string& attributes, const std::string& children = std::string())
    {
        // Assigning here destroys the previous description, and with it every text description
        // returned earlier. The attributes go inside the start tag and the children between the
        // tags, so a case can vary either one alone.
        m_description = ReadDescription(m_parser,
            "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"Hello\" clipDuration=\"1000\" "
                + attributes + ">" + children + "</textTrack></storyboard>");
        if (m_description->textTracks.size() != 1) {
            // ADD_FAILURE records the problem without returning. The fatal ASSERT macros only work
            // in functions returning void, so the null return is left for the caller to handle.
            ADD_FAILURE() << "no text track";
            return nullptr;
        }
        return m_description->textTracks[0]->textDesc.get();
    }

    CVxStoryboardDescParser m_parser;
    // Declared after the parser, so it is destroyed before it.
    std::unique_ptr<CVxStoryboardDescription> m_description;
};

TEST_F(VxStoryboardTextReaderTest, FontSizeWeightAndSpacing)
{
    // Heights round to the nearest whole size: 35.6 gives 36 and 35.4 gives 35. Weights 100, 400,
    // 700 and 900 become 0, 50, 75 and 87. An explicit weight wins over bold, so 400 with bold
    // stays 50. The default spacing depends on its type: 100 for percentage but 0 for absolute.
    const struct {
        const char* attributes;
        int fontSize;
        int weight;
        int spacingType;
        float spacing;
    } cases[] = {
        { "height=\"35.6\"", 36, 50, 0, 100 },
        { "height=\"35.4\" weight=\"700\"", 35, 75, 0, 100 },
        { "height=\"10\" weight=\"100\"", 10, 0, 0, 100 },
        { "height=\"10\" bold=\"true\"", 10, 75, 0, 100 },
        { "height=\"10\" weight=\"400\" bold=\"true\"", 10, 50, 0, 100 },
        { "height=\"10\" weight=\"900\"", 10, 87, 0, 100 },
        { "height=\"10\" letterSpacingType=\"absolute\"", 10, 50, 1, 0 },
        { "height=\"10\" letterSpacingType=\"percentage\"", 10, 50, 0, 100 },
        { "height=\"10\" letterSpacingType=\"absolute\" letterSpacing=\"4\"", 10, 50, 1, 4 },
    };
    for (const auto& c : cases) {
        // Names the attributes in a failure message, as all the cases share the same expectations.
        SCOPED_TRACE(c.attributes);
        const CVxStoryboardTextDesc* text = read(c.attributes);
        // A fatal check, because the lines below dereference the pointer.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->fontSize, c.fontSize);
        EXPECT_EQ(text->weight, c.weight);
        EXPECT_EQ(text->letterSpacingType, c.spacingType);
        EXPECT_EQ(text->letterSpacing, c.spacing);
    }
}

// A track without a height would reach the caption engine with a font size of 0, which it
// divides by: it is kept in the description but never shown, and says so once.
TEST_F(VxStoryboardTextReaderTest, ATextWithoutHeightIsNotShownAndSaysSoOnce)
{
    const CVxStoryboardTextDesc* text = read("");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->fontSize, 0);
    const std::string log = takeLog();
    EXPECT_THAT(log, HasSubstr("Text track without a height is neither laid out nor drawn!"));
    // The first and last occurrence coincide only if the message was logged exactly once.
    EXPECT_EQ(log.find("without a height"), log.rfind("without a height"));
    std::vector<SVxStoryboardItemEntry> items;
    // Time 500 is half of the clip duration of 1000, so the list is expected to be empty because
    // of the missing height and not because the clip is over.
    m_description->Evaluate(500, nullptr, 1, 1, nullptr, items);
    EXPECT_TRUE(items.empty());
    // The log was already taken above, so this covers evaluation alone: skipping the track must
    // not repeat the message on every frame.
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(VxStoryboardTextReaderTest, FrameAndPlainCaptionsReadTheirOwnPlacement)
{
    // One attribute string serves both kinds of caption, so the differences below come from
    // frameCaption alone.
    const std::string placement = "posX=\"7\" alignX=\"left\" alignY=\"top\" frameLeft=\"-9\" frameTop=\"9\" "
                                  "textFrameRight=\"3\" textVertAlign=\"bottom\" height=\"10\"";
    const CVxStoryboardTextDesc* frame = read("frameCaption=\"1\" " + placement);
    // A frame caption ignores posX and the align attributes, which keep their default of 0. It
    // reads the frame edges instead, and an edge that is not given, such as frameRight, stays at
    // 200.
    EXPECT_EQ(frame->posX, 0);
    EXPECT_EQ(frame->alignX, 0);
    EXPECT_EQ(frame->frameLeft, -9);
    EXPECT_EQ(frame->frameTop, 9);
    EXPECT_EQ(frame->frameRight, 200);
    EXPECT_EQ(frame->textFrameRight, 3);
    EXPECT_EQ(frame->textVertAlign, VxTextAlignBottom);
    // Replaces the description that frame points into, so the frame checks must stay above this
    // line.
    const CVxStoryboardTextDesc* plain = read(placement);
    // The reverse case: position and alignment are read, with left as 1 and top as 2, while
    // frameLeft and the vertical alignment keep their defaults despite being present in the
    // document.
    EXPECT_EQ(plain->posX, 7);
    EXPECT_EQ(plain->alignX, 1);
    EXPECT_EQ(plain->alignY, 2);
    EXPECT_EQ(plain->frameLeft, -200);
    EXPECT_EQ(plain->textVertAlign, VxTextAlignVCenter);

    const CVxStoryboardTextDesc* aligned = read("height=\"10\" textAlign=\"right\"");
    EXPECT_EQ(aligned->textAlign, VxTextAlignRight);
    // Without an attribute of its own the inner alignment follows textAlign; the next read shows
    // that an explicit one wins.
    EXPECT_EQ(aligned->innerTextAlign, VxTextAlignRight);
    EXPECT_EQ(read("height=\"10\" textAlign=\"right\" innerTextAlign=\"center\"")->innerTextAlign, VxTextAlignCenter);
}

TEST_F(VxStoryboardTextReaderTest, LookShadowImagesAndKaraoke)
{
    // Mixes values that need correcting: a colour with three components, negative sizes, and an
    // image list with an empty item.
    const std::string look = "height=\"10\" color=\"1,0,0\" shadowColor=\"0,1,0,1\" shadowOffsetX=\"3\" "
                             "backgroundRadius=\"-3\" paddingFontSizeRatio=\"-1\" glyphBGImages=\"a.png,,b.png\" "
                             "glyphBGImageScale=\"-2\" hasKaraoke=\"1\" karaokeMode=\"renderOnLastLayer\"";
    const CVxStoryboardTextDesc* text = read(look);
    // A colour given with three components gets alpha 0, not the field's default of 1.
    EXPECT_EQ(text->color, (SVxColor { 1, 0, 0, 0 }));
    // Without drawShadow the shadow attributes stay at their defaults.
    EXPECT_EQ(text->shadowColor, (SVxColor { 0.5f, 0.5f, 0.5f, 0.5f }));
    EXPECT_EQ(text->shadowOffsetX, 10);
    // Negative radius, padding ratio and image scale are clamped to 0 and do not fall back to
    // their defaults of 10, 0.15 and 1.
    EXPECT_EQ(text->backgroundRadius, 0);
    EXPECT_EQ(text->paddingFontSizeRatio, 0);
    // The empty item between the two commas is dropped, so no glyph is given a blank name.
    EXPECT_EQ(text->glyphBGImages, (std::vector<CVxString> { CVxString("a.png"), CVxString("b.png") }));
    EXPECT_EQ(text->glyphBGImageScale, 0);
    EXPECT_EQ(text->karaokeMode, CVxStoryboardTextDesc::RenderOnLastLayer);
    const CVxStoryboardTextDesc* shadowed = read(look + " drawShadow=\"yes\"");
    EXPECT_EQ(shadowed->shadowColor, (SVxColor { 0, 1, 0, 1 }));
    EXPECT_EQ(shadowed->shadowOffsetX, 3);
    // The mode counts only with hasKaraoke. When that is set, an unknown mode falls back to plain
    // Karaoke, as the next check shows.
    EXPECT_EQ(read("height=\"10\" karaokeMode=\"opaqueFill\"")->karaokeMode, CVxStoryboardTextDesc::NoKaraoke);
    EXPECT_EQ(
        read("height=\"10\" hasKaraoke=\"1\" karaokeMode=\"other\"")->karaokeMode, CVxStoryboardTextDesc::Karaoke);
}

TEST_F(VxStoryboardTextReaderTest, TheRenderIsPreparedForTheFontSizeOrMadeFromThePlainStyle)
{
    // Without a complexRender child, the layers are made from the plain style. The outline comes
    // first in the list of two.
    const CVxStoryboardTextDesc* plain = read("height=\"10\" drawOutline=\"1\" outlineWidth=\"3\"");
    ASSERT_NE(plain->complexRender.get(), nullptr);
    ASSERT_EQ(plain->complexRender->layers.size(), 2u);
    EXPECT_EQ(plain->complexRender->layers[0].component, SVxComplexRenderLayer::SolidOutline);

    // The second complexRender has another reference height and no layers, so the checks below
    // would fail if it replaced the first.
    const std::string render = "<complexRender refFontHeight=\"20\"><layer component=\"body\" "
                               "blurRadius=\"4\"/></complexRender><complexRender refFontHeight=\"99\"/>";
    const CVxStoryboardTextDesc* scaled = read("height=\"40\"", render);
    ASSERT_NE(scaled->complexRender.get(), nullptr);
    // Preparing the render scales it from its reference height to the font size: 40 / 20 is a
    // factor of 2, so the blur radius of 4 becomes 8.
    EXPECT_EQ(scaled->complexRender->refFontHeight, 40);
    ASSERT_EQ(scaled->complexRender->layers.size(), 1u);
    EXPECT_EQ(scaled->complexRender->layers[0].blurRadius, 8);
}

TEST_F(VxStoryboardTextReaderTest, SpansBelongToTextTracksOnly)
{
    const std::string spans = "<spanList><span type=\"color\" start=\"0\" end=\"2\" color=\"1,0,0,1\"/></spanList>";
    EXPECT_EQ(read("height=\"10\"", spans)->spans.size(), 1u);
    // The same span list inside an image track, followed by an effect that must still be found.
    const auto image = ReadDescription(m_parser,
        "<storyboard sceneWidth=\"10\" sceneHeight=\"10\"><track source=\"a.png\" width=\"1\" height=\"1\">" + spans
            + "<effect name=\"transform\"/></track></storyboard>");
    ASSERT_EQ(image->entries.size(), 1u);
    // The span list was skipped whole, so the effect after it was read.
    EXPECT_EQ(image->entries[0].track->transforms.size(), 1u);
}

TEST_F(VxStoryboardTextReaderTest, CharacterAnimations)
{
    const std::string animations
        = "<charAnimationDesc phaseMode=\"none\" phaseTime=\"300\" captionRole=\"in\">"
          "<charAnimation period=\"0\" firstIndex=\"4\"><effect name=\"transform\"/></charAnimation>"
          "<charAnimation period=\"3\" firstIndex=\"5\"><effect name=\"transform\" anchorMode=\"lineTop\" "
          "applyToCharCenterPosition=\"1\" valueMultiplierIncreament=\"0.5\" "
          "valueMultiplierIncreamentMode=\"awayFromCenterCharInLine\"/><effect name=\"textBlur\"/>"
          "<effect name=\"fastBlur\"/></charAnimation>"
          "<charAnimation charMatchRule=\"centerLine\" period=\"9\"><effect name=\"textBlur\"/></charAnimation>"
          "</charAnimationDesc><charAnimationDesc phaseMode=\"zigzag\" phaseTime=\"300\" paddingTime=\"-4\"/>"
          "<charAnimationDesc phaseMode=\"globalRandom\" phaseTime=\"-3\" applyMode=\"single\" paddingTime=\"-4\">"
          "<charAnimation charMatchRule=\"wavy\"><effect name=\"transform\" anchorMode=\"odd\"/></charAnimation>"
          "</charAnimationDesc>";
    // Three descriptions are kept, including the one with an unknown phase mode and no animations
    // of its own.
    const CVxStoryboardTextDesc* text = read("height=\"10\" charAnimation=\"1\"", animations);
    ASSERT_EQ(text->animations.size(), 3u);
    const CVxStoryboardCharAnimationDesc& none = *text->animations[0].charAnimation;
    // Mode "none" has no phase, so the phaseTime of 300 is discarded.
    EXPECT_EQ(none.phaseMode, 0);
    EXPECT_EQ(none.phaseTime, 0);
    EXPECT_EQ(none.captionRole, 1);
    // The blur-only animation was dropped.
    ASSERT_EQ(none.charAnimations.size(), 2u);
    // A period of 0 is raised to 1, and the first index is then reduced modulo the period: 4 % 1
    // is 0. For the second animation 5 % 3 gives 2.
    EXPECT_EQ(none.charAnimations[0]->period, 1);
    EXPECT_EQ(none.charAnimations[0]->firstIndex, 0);
    const CVxStoryboardCharAnimation& second = *none.charAnimations[1];
    EXPECT_EQ(second.firstIndex, 2);
    // textBlur is kept beside the transform, while fastBlur is refused and logged.
    EXPECT_EQ(second.blurs.size(), 1u);
    CVxStoryboardParamSet& transform = *second.transforms[0];
    // Words are stored as numbers in the extra values: lineTop is 9 here, and the unknown "odd"
    // further down becomes 0.
    EXPECT_EQ(transform.GetExtraValue(CVxString("anchorMode")).toInt(), 9);
    EXPECT_TRUE(transform.GetExtraValue(CVxString("applyToCharCenterPosition")).toBool());
    EXPECT_EQ(transform.GetExtraValue(CVxString("valueMultiplierIncreament")).toFloat(), 0.5f);
    EXPECT_EQ(transform.GetExtraValue(CVxString("valueMultiplierIncreamentMode")).toInt(), 1);
    // The unknown mode "zigzag" is logged and treated as none, which leaves the padding time at
    // its default of 1. Under globalRandom the same -4 is read and clamped to 0.
    EXPECT_EQ(text->animations[1].charAnimation->phaseMode, 0);
    EXPECT_EQ(text->animations[1].charAnimation->paddingTime, 1);
    const CVxStoryboardCharAnimationDesc& random = *text->animations[2].charAnimation;
    // The last of the 13 phase modes, counted from 0.
    EXPECT_EQ(random.phaseMode, 12);
    EXPECT_EQ(random.phaseTime, 0);
    EXPECT_EQ(random.applyMode, 1);
    EXPECT_EQ(random.paddingTime, 0);
    // An unknown match rule is logged, but the animation that carries it is kept.
    EXPECT_EQ(random.charAnimations[0]->transforms[0]->GetExtraValue(CVxString("anchorMode")).toInt(), 0);
    const std::string log = takeLog();
    EXPECT_THAT(log, HasSubstr("Only transform or blur effect is allowed!"));
    EXPECT_THAT(log, HasSubstr("Invalid phase mode zigzag"));
    EXPECT_THAT(log, HasSubstr("Invalid character match rule wavy"));
    EXPECT_THAT(log, HasSubstr("Invalid anchor mode odd"));

    // The children count only when the track sets charAnimation; the same elements are ignored
    // without it.
    EXPECT_TRUE(read("height=\"10\"", animations)->animations.empty());
}

TEST_F(VxStoryboardTextReaderTest, TextAnimators)
{
    // The second charAnimation has no selector and is dropped. The second textAnimatorDesc is then
    // left without animators, so it adds no entry at all.
    const std::string animators
        = "<textAnimatorDesc enablePerChar3D=\"1\"><textGlobalOption name=\"whatever\"/>"
          "<charAnimation><effect name=\"ignored\"/><effect/><selector/><selector/></charAnimation>"
          "<charAnimation><effect/></charAnimation></textAnimatorDesc>"
          "<textAnimatorDesc><charAnimation><effect/></charAnimation></textAnimatorDesc>";
    const CVxStoryboardTextDesc* text = read("height=\"10\" charAnimation=\"1\"", animators);
    ASSERT_EQ(text->animations.size(), 1u);
    ASSERT_TRUE(text->animations[0].isTextAnimator());
    const CVxStoryboardTextAnimatorDesc& animator = *text->animations[0].textAnimator;
    EXPECT_TRUE(animator.enablePerChar3D);
    ASSERT_NE(animator.globalOption, nullptr);
    // The group is chosen by the element, so the name "whatever" in the document has no influence.
    EXPECT_EQ(animator.globalOption->GetEffectName(), CVxString("textAnimOption"));
    ASSERT_EQ(animator.animators.size(), 1u);
    EXPECT_EQ(animator.animators[0]->property->GetEffectName(), CVxString("textAnimProperty"));
    EXPECT_EQ(animator.animators[0]->selectors.size(), 2u);
}

TEST_F(VxStoryboardTextReaderTest, GlyphLayerImagesCycleThroughTheLayersImages)
{
    const std::string render = "<complexRender><layer component=\"body\" fillMode=\"image\" "
                               "images=\"a.png,b.caf|4|mirror,c.png\"/><layer component=\"body\" "
                               "fillMode=\"mask\" masks=\"m.CAF\"/><layer component=\"body\"/></complexRender>";
    const CVxStoryboardTextDesc* text = read("height=\"10\"", render);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->complexRender->layers.size(), 3u);
    CVxString name;
    // A value that the document does not contain, so an untouched output can be told from a
    // written one.
    int number = -9;
    int loop = -9;
    // The list has three images, so glyph 7 takes index 7 % 3 = 1, with its start frame of 4 and
    // mirror loop.
    ASSERT_TRUE(text->GetGlyphLayerImage(-1, 0, 7, name, number, loop));
    EXPECT_EQ(name, CVxString("b.caf"));
    EXPECT_EQ(number, 4);
    EXPECT_EQ(loop, SVxComplexRenderLayer::MirrorLoop);
    // A mask has no per-image lists: a CAF mask leaves the number and loop mode as they were.
    number = loop = -9;
    ASSERT_TRUE(text->GetGlyphLayerImage(-1, 1, 5, name, number, loop));
    EXPECT_EQ(name, CVxString("m.CAF"));
    EXPECT_EQ(number, -9);
    EXPECT_EQ(loop, -9);
    // In order: a layer without an image or mask fill, a layer past the end, a negative layer, a
    // negative glyph, a span index with no spans present, and a negative span other than -1.
    const struct {
        int span;
        int layer;
        int glyph;
    } nothing[] = { { -1, 2, 0 }, { -1, 3, 0 }, { -1, -1, 0 }, { -1, 0, -1 }, { 0, 0, 0 }, { -2, 0, 0 } };
    for (const auto& n : nothing)
        EXPECT_FALSE(text->GetGlyphLayerImage(n.span, n.layer, n.glyph, name, number, loop)) << n.span << n.layer;

    const CVxStoryboardTextDesc* spanned = read("height=\"10\"",
        "<spanList><span type=\"color\" start=\"0\" end=\"1\" color=\"1,0,0,1\"/><span type=\"complexRender\" "
        "start=\"1\" end=\"3\">"
            + render + "</span></spanList>");
    ASSERT_EQ(spanned->spans.size(), 2u);
    // Span 0 is a colour span and has no render to look in. Span 1 has one, where glyph 2 takes
    // the third image.
    EXPECT_FALSE(spanned->GetGlyphLayerImage(0, 0, 0, name, number, loop));
    ASSERT_TRUE(spanned->GetGlyphLayerImage(1, 0, 2, name, number, loop));
    EXPECT_EQ(name, CVxString("c.png"));
}

TEST(VxStoryboardTextGeometryTest, RectanglesMapProportionallyOrOnlyMove)
{
    const SVxRectF target { -100, 50, 100, -50 };
    // The reference width is 0, so no scale exists and the rectangle keeps its size of 30 by 40.
    // Its offset of 5 and 15 from the reference is applied to the target's left top corner: -100 +
    // 5 = -95, and 50 - 15 = 35 as y points up.
    const SVxRectF moved = MapStoryboardTextRect(CVxRectF { 10, 20, 30, 40 }, CVxRectF { 5, 5, 0, 80 }, target);
    EXPECT_EQ(moved.left, -95);
    EXPECT_EQ(moved.right, -65);
    EXPECT_EQ(moved.top, 35);
    EXPECT_EQ(moved.bottom, -5);
    // Here each edge keeps its share of the reference: left is 10 / 40 of the target's width of
    // 200, so -100 + 50 = -50, and top is 20 / 80 of the height of 100, so 50 - 25 = 25.
    const SVxRectF mapped = MapStoryboardTextRect(CVxRectF { 10, 20, 20, 40 }, CVxRectF { 0, 0, 40, 80 }, target);
    EXPECT_EQ(mapped.left, -50);
    EXPECT_EQ(mapped.right, 50);
    EXPECT_EQ(mapped.top, 25);
    EXPECT_EQ(mapped.bottom, -25);
}

TEST(VxStoryboardTextGeometryTest, RandomOrdersRankTheGeneratorsValues)
{
    // Starts with old content, to show that a count of 0 clears the list and draws nothing from
    // the generator.
    std::vector<std::int32_t> order { 5, 5 };
    std::int32_t seed = 1;
    BuildStoryboardRandomOrder(0, order, seed);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(seed, 1);
    BuildStoryboardRandomOrder(1, order, seed);
    EXPECT_EQ(order, std::vector<std::int32_t> { 0 });
    // One entry costs one step, even though its order could only be 0.
    EXPECT_EQ(seed, 16807);
    // From 16807 the generator gives 282475249, 1622650073, 984943658, 1144108930.
    BuildStoryboardRandomOrder(4, order, seed);
    // Each position holds the rank of its own value, not the index of the value at that rank: the
    // second value is the largest and gets 3. The seed ends at the last value drawn, so a further
    // call continues the sequence.
    EXPECT_EQ(order, (std::vector<std::int32_t> { 0, 3, 1, 2 }));
    EXPECT_EQ(seed, 1144108930);
}

} // namespace
