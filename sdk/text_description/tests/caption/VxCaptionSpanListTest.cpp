/*
 * Checks the reading of caption span lists: the table of type names and numbers, the value each
 * type takes from its attribute, and the spans that hold a complexRender element instead. Most
 * tests pass a description to readCaptionSpanList through readList and look at the spans that come
 * back. The last test drives captureComplexRenderElement directly, because the position in which
 * it leaves the reader matters to whoever goes on reading.
 */
#include "VxCaptionSpanList.h"

#include "CVxLatin1String.h"
#include "CVxXmlStreamReader.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class VxCaptionSpanListTest : public LoggerTest {
protected:
    // Starts from an empty list on each call. The font height is the size that complex renders are
    // scaled to; at the default 72 a render designed at 36 doubles.
    std::vector<SVxCaptionTextSpan> readList(const std::string& description, float fontHeight = 72)
    {
        std::vector<SVxCaptionTextSpan> spans;
        readCaptionSpanList(CVxString::fromUtf8(description.c_str()), fontHeight, spans);
        return spans;
    }
    static std::string list(const std::string& spans) { return "<spanList>" + spans + "</spanList>"; }
    // Unlike the other types, this span carries its value as a child element rather than as an
    // attribute.
    static std::string renderSpan(int start, int end, const std::string& render)
    {
        return "<span type=\"complexRender\" start=\"" + std::to_string(start) + "\" end=\"" + std::to_string(end)
            + "\">" + render + "</span>";
    }
};

TEST_F(VxCaptionSpanListTest, NamesEveryTypeAndItsValueAttribute)
{
    // The numbers are the type values used in the spans, so they are checked one by one.
    // normalText is the one type whose value attribute has another name: it shares outlineWidth.
    const struct {
        int type;
        const char* word;
        const char* attribute;
    } cases[] = {
        { 0, "fontSizeRatio", "fontSizeRatio" },
        { 1, "color", "color" },
        { 2, "outlineColor", "outlineColor" },
        { 3, "outlineWidth", "outlineWidth" },
        { 4, "fontFamily", "fontFamily" },
        { 5, "weight", "weight" },
        { 6, "italic", "italic" },
        { 7, "underline", "underline" },
        { 8, "opacity", "opacity" },
        { 9, "bodyOpacity", "bodyOpacity" },
        { 10, "outlineOpacity", "outlineOpacity" },
        { 11, "shadowOpacity", "shadowOpacity" },
        { 12, "normalText", "outlineWidth" },
        { 13, "complexRender", "complexRender" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(captionSpanTypeName(c.type).toStdString(), c.word);
        EXPECT_EQ(captionSpanValueAttribute(c.type).toStdString(), c.attribute);
        EXPECT_EQ(captionSpanTypeFromName(CVxString::fromUtf8(c.word)), c.type);
    }
    // The nearest numbers on either side of the valid range 0 to 13.
    for (const int outside : { -1, 14 }) {
        EXPECT_TRUE(captionSpanTypeName(outside).isEmpty());
        EXPECT_TRUE(captionSpanValueAttribute(outside).isEmpty());
    }
    // An unknown word gives -1, and so does a known one in the wrong case.
    EXPECT_EQ(captionSpanTypeFromName(CVxString::fromUtf8("shadow")), -1);
    EXPECT_EQ(captionSpanTypeFromName(CVxString::fromUtf8("Color")), -1);
}

TEST_F(VxCaptionSpanListTest, ReadsEachTypesValue)
{
    const auto spans = readList(list("<span type=\"fontSizeRatio\" start=\"0\" end=\"1\" fontSizeRatio=\"1.5\"/>"
                                     "<span type=\"color\" start=\"1\" end=\"2\" color=\"1,0.5,0,0.25\"/>"
                                     "<span type=\"outlineWidth\" start=\"2\" end=\"3\" outlineWidth=\"4\"/>"
                                     "<span type=\"normalText\" start=\"3\" end=\"4\" outlineWidth=\"4\"/>"
                                     "<span type=\"fontFamily\" start=\"4\" end=\"5\" fontFamily=\"Serif\"/>"
                                     "<span type=\"weight\" start=\"5\" end=\"6\" weight=\"700\"/>"
                                     "<span type=\"italic\" start=\"6\" end=\"7\" italic=\"1\"/>"
                                     "<span type=\"opacity\" start=\"7\" end=\"8\" opacity=\"0.5\"/>"
                                     "<span type=\"shadow\" start=\"8\" end=\"9\" shadow=\"1\"/>"
                                     "<span type=\"underline\" start=\"x\" underline=\"\"/>"));
    // Every span is kept, including the one of an unknown type and the last one, whose values are
    // missing or unreadable.
    ASSERT_EQ(spans.size(), 10u);
    EXPECT_EQ(spans[0].value.toFloat(), 1.5f);
    const SVxColor color = spans[1].value.toColor();
    EXPECT_TRUE(color == (SVxColor { 1, 0.5f, 0, 0.25f }));
    EXPECT_EQ(spans[2].value.toFloat(), 2.0f) << "an outline width span keeps half its width";
    // The same attribute with the same 4 as in the span before, but a normalText span keeps the
    // full width.
    EXPECT_EQ(spans[3].value.toFloat(), 4.0f);
    EXPECT_EQ(spans[4].value.toString().toStdString(), "Serif");
    EXPECT_EQ(spans[5].value.toInt(), 700);
    EXPECT_TRUE(spans[6].value.toBool());
    EXPECT_EQ(spans[7].value.type(), CVxVariant::String) << "opacities stay text until used";
    EXPECT_EQ(spans[7].value.toString().toStdString(), "0.5");
    EXPECT_EQ(spans[8].type, -1) << "kept with an unknown type";
    EXPECT_FALSE(spans[8].value.isValid());
    // The unreadable start "x" and the absent end both become 0, and the empty underline attribute
    // leaves the value invalid.
    EXPECT_EQ(spans[9].type, 7);
    EXPECT_EQ(spans[9].start, 0);
    EXPECT_EQ(spans[9].end, 0);
    EXPECT_FALSE(spans[9].value.isValid());
    // The last span is left out, since its range is 0 to 0.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(spans[std::size_t(i)].start, i);
        EXPECT_EQ(spans[std::size_t(i)].end, i + 1);
    }
}

TEST_F(VxCaptionSpanListTest, NumbersTheComplexRenderSpansThatParse)
{
    const std::string render = "<complexRender refFontHeight=\"36\"><layer component=\"solidBodyAndOutline\" "
                               "outlineWidth=\"3\"/></complexRender>";
    // The same render text twice: each span must still get its own number and its own object.
    const auto spans = readList(list(renderSpan(0, 2, render) + renderSpan(2, 4, render)));
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].value.toString().toStdString(), "SDK:internalComplexRender0");
    EXPECT_EQ(spans[1].value.toString().toStdString(), "SDK:internalComplexRender1");
    ASSERT_TRUE(spans[0].complexRender);
    // Scaled from 36 to 72, then the solid layer split into an outline and a body.
    ASSERT_EQ(spans[0].complexRender->layers.size(), 2u);
    // The factor is 72 / 36 = 2, so the outline width goes from 3 to 6. The split puts the outline
    // before the body.
    EXPECT_EQ(spans[0].complexRender->layers[0].component, SVxComplexRenderLayer::SolidOutline);
    EXPECT_EQ(spans[0].complexRender->layers[0].outlineWidth, 6.0f);
    EXPECT_NE(spans[0].complexRender.get(), spans[1].complexRender.get());
}

// A complexRender span without its element is dropped alone: the next span's element is not taken
// for it, and the spans after it stay.
TEST_F(VxCaptionSpanListTest, ASpanWithoutItsRenderIsDroppedAlone)
{
    const std::string render = "<complexRender><layer/></complexRender>";
    // Both forms end the span without a render. The search has to stop at the span's own end tag,
    // or it would run on to the render two spans later.
    const struct {
        const char* name;
        std::string spans;
    } cases[] = {
        { "self-closing", "<span type=\"complexRender\" start=\"0\" end=\"1\"/>" },
        { "with other content", "<span type=\"complexRender\" start=\"0\" end=\"1\"><note>text</note></span>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SVxCaptionTextSpan> spans;
        const std::string output = debugOutputOf([&] {
            spans = readList(list(c.spans + "<span type=\"italic\" start=\"1\" end=\"2\" italic=\"1\"/>"
                + renderSpan(2, 3, render) + "<span type=\"underline\" start=\"3\" end=\"4\" underline=\"1\"/>"));
        });
        EXPECT_NE(output.find("Create complex reader error!"), std::string::npos) << output;
        // Left are italic (6), the complete complexRender (13) and underline (7). The dropped span
        // uses up no number, so the complete one is still numbered 0.
        ASSERT_EQ(spans.size(), 3u);
        EXPECT_EQ(spans[0].type, 6);
        EXPECT_EQ(spans[1].type, 13);
        EXPECT_EQ(spans[1].start, 2);
        EXPECT_EQ(spans[1].value.toString().toStdString(), "SDK:internalComplexRender0");
        EXPECT_EQ(spans[2].type, 7);
    }
}

TEST_F(VxCaptionSpanListTest, ReadsOnlyTheFirstCompleteSpanList)
{
    // The first list holds one span and the second two, so a size of 1 shows that the second list
    // neither replaced the first nor was added to it.
    const std::string italic = "<span type=\"italic\" start=\"0\" end=\"1\" italic=\"1\"/>";
    const std::string color = "<span type=\"color\" start=\"0\" end=\"1\" color=\"1,0,0,1\"/>";
    EXPECT_EQ(readList("<textTrack>" + list(italic) + list(color + color) + "</textTrack>").size(), 1u);
    EXPECT_TRUE(readList("<spanList/>").empty());
    EXPECT_TRUE(readList("<spanList>" + italic).empty()) << "no closing tag";
    EXPECT_TRUE(readList("<textTrack/>").empty());
    // Elements of other names inside the list are passed over with what they hold.
    const auto spans = readList(list("<group>" + italic + "</group>" + color));
    // Only the colour span counts: the italic one sits inside the group.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].type, 1);
}

TEST_F(VxCaptionSpanListTest, CapturesTheRenderInsideTheElementAndStopsAtItsEnd)
{
    CVxXmlStreamReader reader(CVxString::fromUtf8(
        "<span><note a=\"1\">n</note><wrap><complexRender refFontHeight=\"5\"><layer color=\"1,0,0,1\">x &amp; y"
        "</layer></complexRender></wrap><complexRender refFontHeight=\"6\"/></span><after/>"));
    // A new reader stands before the first token; the capture expects it on the span's start tag.
    while (reader.readNext() != CVxXmlStreamReader::StartElement) { }
    const CVxString xml = captureComplexRenderElement(reader);
    // The render is found although it lies inside another element, and the second one, with 6, is
    // not added. The ampersand is written escaped again, so the captured text can be parsed as
    // XML.
    EXPECT_EQ(xml.toStdString(),
        "<complexRender refFontHeight=\"5\"><layer color=\"1,0,0,1\">x &amp; y</layer></complexRender>");
    // Standing on the span's end tag, the caller's next read goes on with what follows the span.
    EXPECT_EQ(reader.tokenType(), CVxXmlStreamReader::EndElement);
    EXPECT_TRUE(reader.name() == CVxLatin1String("span"));

    // A self-closing span also reports an end tag, so the capture stops there and leaves the
    // render after it alone.
    CVxXmlStreamReader empty(CVxString::fromUtf8("<span/><complexRender/>"));
    while (empty.readNext() != CVxXmlStreamReader::StartElement) { }
    EXPECT_TRUE(captureComplexRenderElement(empty).isEmpty());
    EXPECT_TRUE(empty.name() == CVxLatin1String("span"));
}

} // namespace
