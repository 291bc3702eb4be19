/*
 * Checks the functions that edit and read the first textTrack tag of a caption description, which
 * is an XML string. A setter takes a description and returns the edited one, so edits are chained
 * by feeding one result into the next call. Getters, or readTextTrackDesc for the whole
 * storyboard, then read the result back. Edited strings are compared character for character,
 * which fixes the quoting, spacing and attribute order as well as the values. The tests share only
 * the string helpers and kRed, so they can run in any order.
 */
#include "VxTextTrackStyle.h"
#include "VxTextTrackDescReader.h"
#include "VxTextTrackTag.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Passes a bare pointer, so a value would end at its first NUL character.
CVxString text(const std::string& value)
{
    return CVxString::fromUtf8(value.c_str());
}

std::string str(const CVxString& value)
{
    return value.toStdString();
}

// The components run from 0 to 1 and are written into a tag in this order, as "1,0,0,1".
const SVxColor kRed { 1, 0, 0, 1 };

TEST(VxTextTrackTagTest, SplitsAtTheFirstTextTrackStartTag)
{
    // The three parts joined give back the description. Without a textTrack tag the whole text
    // lands in before, and the other two stay empty. The name has to match in full, so
    // textTrackList is not taken for a textTrack.
    const struct {
        const char* description;
        const char* before;
        const char* tag;
        const char* after;
    } cases[] = {
        { "<s><textTrack a=\"1\">t</textTrack></s>", "<s>", "<textTrack a=\"1\">", "t</textTrack></s>" },
        { "<s><textTrack a=\"1\"/><textTrack a=\"2\"/></s>", "<s>", "<textTrack a=\"1\"/>",
            "<textTrack a=\"2\"/></s>" },
        // A ">" in a quoted value belongs to the tag.
        { "<textTrack label=\"a>b\" c=\"1\"/>", "", "<textTrack label=\"a>b\" c=\"1\"/>", "" },
        { "<textTrackList/>", "<textTrackList/>", "", "" },
        { "<s/>", "<s/>", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        CVxString before;
        CVxString tag;
        CVxString after;
        splitTextTrackTag(text(c.description), before, tag, after);
        EXPECT_EQ(str(before), c.before);
        EXPECT_EQ(str(tag), c.tag);
        EXPECT_EQ(str(after), c.after);
    }
}

TEST(VxTextTrackTagTest, RewritesOnlyTheTagAndMovesChangedAttributesToItsEnd)
{
    // The single quotes, the double space and the line break inside the tag are there to be
    // normalised. Those outside it, and the &amp; in the text, have to come through untouched.
    const std::string opening = "<storyboard a='1'>\n <track>\n  <textTrack  source='hello'\n color='0,0,0,1' "
                                "height=\"72\">text &amp; more</textTrack></track></storyboard>";
    // The old color sat before height; it is dropped there and written again as the last
    // attribute.
    EXPECT_EQ(str(setTextTrackColor(text(opening), kRed)),
        "<storyboard a='1'>\n <track>\n  <textTrack source=\"hello\" height=\"72\" color=\"1,0,0,1\">text &amp; "
        "more</textTrack></track></storyboard>");
    // A false flag is written as "0" rather than left out, and a self-closing tag stays
    // self-closing.
    EXPECT_EQ(str(setTextTrackItalic(text("<x><textTrack a=\"1\"/></x>"), false)),
        "<x><textTrack a=\"1\" italic=\"0\"/></x>");
    // The outlineWidth already present is replaced, not doubled: it leaves its first place and
    // returns at the end with the other outline attributes.
    EXPECT_EQ(str(setTextTrackOutline(text("<textTrack outlineWidth=\"1\" a=\"2\"/>"), true, kRed, 3)),
        "<textTrack a=\"2\" drawOutline=\"1\" outlineColor=\"1,0,0,1\" outlineWidth=\"3\"/>");
    // The written order differs from the argument order: feather is the last argument but comes
    // second in the tag.
    EXPECT_EQ(str(setTextTrackShadow(text("<textTrack/>"), true, { 0, 0, 0, 0.5f }, 4, -4, 2.5f)),
        "<textTrack drawShadow=\"1\" shadowFeather=\"2.5\" shadowColor=\"0,0,0,0.5\" shadowOffsetX=\"4\" "
        "shadowOffsetY=\"-4\"/>");
    // Only the first track is edited.
    EXPECT_EQ(str(setTextTrackHeight(text("<textTrack/><textTrack/>"), 40)), "<textTrack height=\"40\"/><textTrack/>");
}

TEST(VxTextTrackTagTest, AQuotedAngleBracketDoesNotCutTheTag)
{
    // Changing the color rewrites the whole tag, so the untouched label is escaped again and its
    // raw ">" becomes "&gt;".
    const std::string description = "<storyboard><textTrack label=\"a>b\" height=\"72\">t</textTrack></storyboard>";
    const CVxString edited = setTextTrackColor(text(description), kRed);
    EXPECT_EQ(str(edited),
        "<storyboard><textTrack label=\"a&gt;b\" height=\"72\" color=\"1,0,0,1\">t</textTrack></storyboard>");
    // Starts from the already edited text, so a second edit also has to find the right end of the
    // tag. The value holds a quote and both angle brackets, which could end the attribute or the
    // tag if written raw.
    EXPECT_EQ(str(getTextTrackSource(setTextTrackSource(edited, text("s>\"<")))), "s>\"<");
}

TEST(VxTextTrackTagTest, EscapesValuesThatReadBackAsWritten)
{
    const CVxString edited = setTextTrackFontFamily(text("<textTrack/>"), text("A<\"B\"&C"));
    EXPECT_EQ(str(edited), "<textTrack fontFamily=\"A&lt;&quot;B&quot;&amp;C\"/>");
    SVxTextTrackDesc desc;
    // The tag is wrapped in a storyboard root, then parsed by the full reader, so the escapes are
    // undone by other means than the single-attribute getters.
    readTextTrackDesc(text("<storyboard>") + edited + text("</storyboard>"), desc);
    EXPECT_EQ(str(desc.fontFamily), "A<\"B\"&C");
}

TEST(VxTextTrackTagTest, LeavesDescriptionsWithoutAReadableTagAsTheyAre)
{
    // The lambdas bring setters with different parameters to one signature, so that each runs on
    // each description below. The list is kept by hand: a new setter is covered only once it is
    // added here.
    const std::vector<std::function<CVxString(const CVxString&)>> setters = {
        [](const CVxString& d) { return setTextTrackColor(d, kRed); },
        [](const CVxString& d) { return setTextTrackColorExplicitlySet(d, true); },
        [](const CVxString& d) { return setTextTrackOutline(d, true, kRed, 2); },
        [](const CVxString& d) { return setTextTrackOutlineColorExplicitlySet(d, true); },
        [](const CVxString& d) { return setTextTrackSecondaryColor(d, kRed); },
        [](const CVxString& d) { return setTextTrackSecondaryOutlineColor(d, kRed); },
        [](const CVxString& d) { return setTextTrackShadow(d, true, kRed, 1, 2, 3); },
        [](const CVxString& d) { return setTextTrackBackgroundColor(d, kRed); },
        [](const CVxString& d) { return setTextTrackBackgroundRadius(d, 4); },
        [](const CVxString& d) { return setTextTrackFontFamily(d, text("Serif")); },
        [](const CVxString& d) { return setTextTrackHeight(d, 20); },
        [](const CVxString& d) { return setTextTrackWeight(d, 75); },
        [](const CVxString& d) { return setTextTrackItalic(d, true); },
        [](const CVxString& d) { return setTextTrackLetterSpacing(d, 120); },
        [](const CVxString& d) { return setTextTrackLetterSpacingType(d, true); },
        [](const CVxString& d) { return setTextTrackLineSpacing(d, 2); },
        [](const CVxString& d) { return setTextTrackTextAlign(d, 2); },
        [](const CVxString& d) { return setTextTrackTextVertAlign(d, 3); },
        [](const CVxString& d) { return setTextTrackInnerTextAlign(d, 1); },
        [](const CVxString& d) { return setTextTrackPaddingFontSizeRatio(d, 0.2f); },
        [](const CVxString& d) { return setTextTrackSource(d, text("s")); },
        [](const CVxString& d) { return setTextTrackAttribute(d, text("underline"), text("1")); },
        [](const CVxString& d) {
            return setTextTrackAttributes(d, { { text("a"), text("b") } });
        },
    };
    // In order: no textTrack at all, an attribute given twice, a bare "<" inside the tag, a
    // control character in a name, and an empty description. A setter has to hand each one back
    // unchanged instead of repairing it or adding a tag.
    const char* const descriptions[] = {
        "<storyboard><track/></storyboard>",
        "<storyboard><textTrack a=\"1\" a=\"2\"/></storyboard>",
        "<storyboard><textTrack a=\"1\" <b/></storyboard>",
        // A name that holds a control character.
        "<storyboard><textTrack co\x0flor=\"1\" b=\"2\">text</textTrack></storyboard>",
        "",
    };
    for (const char* description : descriptions) {
        SCOPED_TRACE(description);
        for (const auto& set : setters)
            EXPECT_EQ(str(set(text(description))), description);
    }
    // With a readable tag but no attributes to set, the text also stays as it was.
    EXPECT_EQ(str(setTextTrackAttributes(text("<textTrack a=\"1\"/>"), {})), "<textTrack a=\"1\"/>");
}

TEST(VxTextTrackTagTest, WritesValuesInTheirTextForms)
{
    // Weights go in on the Qt scale and are written on the CSS one, so 75 becomes 700 and 50
    // becomes 400. Floats keep six significant digits: a third is written as 0.333333, and ten
    // million as 1e+07.
    const struct {
        std::function<CVxString(const CVxString&)> set;
        const char* expected;
    } cases[] = {
        { [](const CVxString& d) { return setTextTrackWeight(d, 75); }, "weight=\"700\"" },
        { [](const CVxString& d) { return setTextTrackWeight(d, 50); }, "weight=\"400\"" },
        { [](const CVxString& d) { return setTextTrackTextAlign(d, 7); }, "textAlign=\"left\"" },
        { [](const CVxString& d) { return setTextTrackTextVertAlign(d, 5); }, "textVertAlign=\"vcenter\"" },
        { [](const CVxString& d) { return setTextTrackInnerTextAlign(d, 4); }, "innerTextAlign=\"bottom\"" },
        { [](const CVxString& d) { return setTextTrackLetterSpacingType(d, false); },
            "letterSpacingType=\"percentage\"" },
        { [](const CVxString& d) { return setTextTrackLetterSpacing(d, 1.0f / 3); }, "letterSpacing=\"0.333333\"" },
        { [](const CVxString& d) { return setTextTrackHeight(d, 1e7f); }, "height=\"1e+07\"" },
        { [](const CVxString& d) { return setTextTrackColorExplicitlySet(d, true); }, "textColorExplicitlySet=\"1\"" },
        { [](const CVxString& d) {
             return setTextTrackSecondaryOutlineColor(d, { 0.25f, 0.5f, 0.75f, 1 });
         },
            "secondaryOutlineColor=\"0.25,0.5,0.75,1\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The tag starts without attributes and is compared whole, so a setter that wrote a second
        // attribute would fail here.
        EXPECT_EQ(str(c.set(text("<textTrack/>"))), std::string("<textTrack ") + c.expected + "/>");
    }
}

TEST(VxTextTrackStyleTest, GettersGiveTheirDefaults)
{
    // A tag without attributes, no tag at all, and empty values have to give the same defaults.
    // For the getters that return their value, an empty color or source thus counts as missing.
    for (const char* description : { "<textTrack/>", "<storyboard/>", "<textTrack color=\"\" source=\"\"/>" }) {
        SCOPED_TRACE(description);
        const CVxString d = text(description);
        EXPECT_TRUE(getTextTrackColor(d) == (SVxColor { 1, 1, 1, 1 }));
        EXPECT_TRUE(getTextTrackBackgroundColor(d) == (SVxColor { 0, 0, 0, 0 }));
        EXPECT_EQ(getTextTrackBackgroundRadius(d), 10.0f);
        EXPECT_TRUE(getTextTrackSecondaryColor(d) == (SVxColor { 0, 0, 1, 1 }));
        EXPECT_TRUE(getTextTrackSource(d).isEmpty());
        // The default is 100 because no spacing type is given; an absolute type would make it 0.
        EXPECT_EQ(getTextTrackLetterSpacing(d), 100.0f);
        // Starts as true, so the false expected below shows that the getter wrote it.
        bool draw = true;
        SVxColor color;
        float width = 0;
        getTextTrackOutline(d, &draw, &color, &width);
        EXPECT_FALSE(draw);
        EXPECT_TRUE(color == (SVxColor { 0, 0, 0, 1 }));
        EXPECT_EQ(width, 2.0f);
        // Unlike the main outline, which defaults to opaque black, this color defaults to all
        // zeros.
        getTextTrackSecondaryOutlineColor(d, &color);
        EXPECT_TRUE(color == (SVxColor { 0, 0, 0, 0 }));
        float offsetX = 0;
        float offsetY = 0;
        float feather = 0;
        getTextTrackShadow(d, &draw, &color, &offsetX, &offsetY, &feather);
        EXPECT_FALSE(draw);
        EXPECT_TRUE(color == (SVxColor { 0.5f, 0.5f, 0.5f, 0.5f }));
        EXPECT_EQ(offsetX, 10.0f);
        EXPECT_EQ(offsetY, -10.0f);
        EXPECT_EQ(feather, 5.0f);
    }
}

TEST(VxTextTrackStyleTest, OutputGettersReadPresentEmptyValuesAsZero)
{
    // For getters that write through pointers, an empty attribute is not a missing one. The empty
    // outlineWidth reads as 0, where a tag without it gives 2.
    const CVxString d = text("<textTrack drawOutline=\"\" outlineColor=\"\" outlineWidth=\"\" drawShadow=\"1\"/>");
    // The starting values differ from the expected ones, so an output left unwritten would be
    // noticed.
    bool draw = true;
    SVxColor color { 1, 1, 1, 1 };
    float width = 7;
    getTextTrackOutline(d, &draw, &color, &width);
    EXPECT_FALSE(draw);
    EXPECT_TRUE(color == (SVxColor { 0, 0, 0, 0 }));
    EXPECT_EQ(width, 0.0f);
    // Only the outputs given are written.
    float feather = 1;
    // Only drawShadow is in the tag, so draw comes from the text while feather falls back on its
    // default of 5.
    getTextTrackShadow(d, &draw, nullptr, nullptr, nullptr, &feather);
    EXPECT_TRUE(draw);
    EXPECT_EQ(feather, 5.0f);
    // Passes if the call returns: each output may be null, even all of them at once.
    getTextTrackOutline(d, nullptr, nullptr, nullptr);
}

TEST(VxTextTrackStyleTest, LetterSpacingFallsBackOnItsType)
{
    // A spacing that is given wins. Without one, a missing, empty or "percentage" type gives 100,
    // and another type gives 0, even an unknown one such as "pixels".
    const struct {
        const char* tag;
        float expected;
    } cases[] = {
        { "<textTrack letterSpacing=\"30\" letterSpacingType=\"absolute\"/>", 30 },
        { "<textTrack letterSpacingType=\"absolute\"/>", 0 },
        { "<textTrack letterSpacingType=\"percentage\"/>", 100 },
        { "<textTrack letterSpacing=\"\" letterSpacingType=\"\"/>", 100 },
        { "<textTrack letterSpacingType=\"pixels\"/>", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(getTextTrackLetterSpacing(text(c.tag)), c.expected);
    }
}

// The caption model's round trip: a caption restyled attribute by attribute reads back with its new
// style, and everything else of the description survives.
TEST(VxTextTrackStyleTest, AnEditedCaptionReadsBackWithItsNewStyle)
{
    // The nested span has its own color and the layer its own outlineWidth. Both share names with
    // attributes set below, so an edit that reached past the textTrack tag would change them.
    const std::string original
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><storyboard sceneWidth=\"1920\" sceneHeight=\"1080\">"
          "<track clipStart=\"0\" clipDuration=\"3000\"><textTrack source=\"Hello\" fontFamily=\"DejaVu Sans\" "
          "height=\"60\" color=\"1,1,1,1\" textAlign=\"left\" letterSpacing=\"100\">"
          "<spanList><span type=\"color\" start=\"0\" end=\"2\" color=\"0,1,0,1\"/></spanList>"
          "<complexRender refFontHeight=\"60\"><layer component=\"outline\" outlineWidth=\"2\"/><layer/>"
          "</complexRender></textTrack></track></storyboard>";
    CVxString description = text(original);
    description = setTextTrackColor(description, { 1, 0.5f, 0, 1 });
    description = setTextTrackOutline(description, true, kRed, 4);
    // The fraction is deliberate: the full reader reports this height as 48 below.
    description = setTextTrackHeight(description, 48.4f);
    // Written as the CSS weight 700, then turned back into 75 by the reader.
    description = setTextTrackWeight(description, 75);
    description = setTextTrackItalic(description, true);
    // True selects absolute spacing, which the reader reports as 1.
    description = setTextTrackLetterSpacingType(description, true);
    description = setTextTrackLetterSpacing(description, 6);
    description = setTextTrackTextAlign(description, VxTextAlignRight);
    description = setTextTrackFontFamily(description, text("WenQuanYi Micro Hei"));
    // Sets two attributes in one call from ready-made text; the reader turns them into a flag and
    // a number.
    description
        = setTextTrackAttributes(description, { { text("underline"), text("1") }, { text("lineSpacing"), text("8") } });

    SVxTextTrackDesc desc;
    readTextTrackDesc(description, desc);
    EXPECT_EQ(desc.sceneWidth, 1920);
    EXPECT_EQ(str(desc.fontFamily), "WenQuanYi Micro Hei");
    EXPECT_EQ(desc.height, 48.0f);
    EXPECT_EQ(desc.weight, 75);
    EXPECT_TRUE(desc.italic);
    EXPECT_TRUE(desc.underline);
    EXPECT_EQ(desc.letterSpacingAbsolute, 1);
    EXPECT_EQ(desc.letterSpacing, 6.0f);
    EXPECT_EQ(desc.lineSpacing, 8.0f);
    EXPECT_EQ(desc.textAlign, VxTextAlignRight);
    // No innerTextAlign was set, so the reader takes it from textAlign.
    EXPECT_EQ(desc.innerTextAlign, VxTextAlignRight);
    ASSERT_EQ(desc.spans.size(), 1u);
    // Has to stop the test on failure, because the next line dereferences complexRender.
    ASSERT_TRUE(desc.complexRender);
    EXPECT_EQ(desc.complexRender->layers.size(), 2u);
    EXPECT_TRUE(getTextTrackColor(description) == (SVxColor { 1, 0.5f, 0, 1 }));
    bool draw = false;
    SVxColor outline;
    float width = 0;
    getTextTrackOutline(description, &draw, &outline, &width);
    EXPECT_TRUE(draw);
    EXPECT_TRUE(outline == kRed);
    EXPECT_EQ(width, 4.0f);
    // The source was never set, so this shows that rewriting the tag ten times kept the attributes
    // that were not edited.
    EXPECT_EQ(str(getTextTrackSource(description)), "Hello");
    // Past the tag, every character is the original's.
    const std::string tail = original.substr(original.find("<spanList>"));
    // If the edits had lost the span list, find would give npos and substr would throw, so the
    // check cannot pass by accident.
    EXPECT_EQ(str(description).substr(str(description).find("<spanList>")), tail);
}

} // namespace
