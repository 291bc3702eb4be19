/*
 * Checks how readTextTrackDesc fills a description of a caption from storyboard XML: defaults, the
 * attributes of free and frame captions, the rules for numbers and words, and the spans and
 * complex render inside the track. The helper read gives each check a fresh SVxTextTrackDesc, and
 * caption wraps attributes and children in a full storyboard. Where an attribute must be ignored,
 * the test gives it a value that differs from the default, so that a wrong read shows.
 */
#include "VxTextTrackDescReader.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Answers by value, so one read can't leave anything for the next, and threads can call it at the
// same time.
SVxTextTrackDesc read(const std::string& description)
{
    SVxTextTrackDesc desc;
    readTextTrackDesc(CVxString::fromUtf8(description.c_str()), desc);
    return desc;
}

// A caption with the text-track attributes given, inside a storyboard of 1920 x 1080.
std::string caption(const std::string& attributes, const std::string& children = "")
{
    return "<storyboard sceneWidth=\"1920\" sceneHeight=\"1080\"><track><textTrack " + attributes + ">" + children
        + "</textTrack></track></storyboard>";
}

// First in the file, so that the reader's attribute names are gathered while threads race for them.
TEST(VxTextTrackDescReaderTest, ThreadsReadDescriptionsAtOnce)
{
    const std::string description = caption("fontFamily=\"Sans\" height=\"40\" weight=\"700\" textAlign=\"right\"");
    std::vector<std::thread> threads;
    // One slot per thread, all made before the first thread starts: the vector never reallocates
    // while references to it are in use, and no two threads write the same element.
    std::vector<int> matched(8, 0);
    for (std::size_t i = 0; i < matched.size(); ++i) {
        // The index is captured by value because the loop goes on changing it. The description and
        // the counts are taken by reference and outlive the threads, which are joined below.
        threads.emplace_back([&description, &matched, i] {
            for (int round = 0; round < 50; ++round) {
                const SVxTextTrackDesc desc = read(description);
                // Adds 1 for a read in which all the fields are right, so each thread must reach
                // 50. The weight 700 is stored as 75.
                matched[i] += desc.height == 40 && desc.weight == 75 && desc.textAlign == VxTextAlignRight
                    && desc.fontFamily.toStdString() == "Sans";
            }
        });
    }
    // Joining comes before the counts are read; until then the threads may still be writing them.
    for (std::thread& thread : threads)
        thread.join();
    for (const int count : matched)
        EXPECT_EQ(count, 50);
}

TEST(VxTextTrackDescReaderTest, ADescriptionWithoutBothTagsKeepsTheDefaults)
{
    // In turn: nothing, a storyboard without a text track, a text track without a storyboard, and
    // a tag whose name only begins like textTrack. The sizes and heights given in them must not be
    // taken.
    const char* const descriptions[] = {
        "",
        "<storyboard sceneWidth=\"1920\"/>",
        "<textTrack height=\"10\" weight=\"700\"/>",
        "<storyboard sceneWidth=\"1920\"><textTracks height=\"10\"/></storyboard>",
    };
    for (const char* description : descriptions) {
        SCOPED_TRACE(description);
        SVxTextTrackDesc desc;
        // The height and the span are put in beforehand to show that the reader resets an already
        // used description instead of only filling gaps.
        desc.height = 5;
        desc.spans.push_back({});
        readTextTrackDesc(CVxString::fromUtf8(description), desc);
        EXPECT_EQ(desc.sceneWidth, 1280);
        EXPECT_EQ(desc.sceneHeight, 720);
        EXPECT_EQ(desc.height, 72.0f);
        EXPECT_EQ(desc.weight, 50);
        EXPECT_EQ(desc.letterSpacing, 100.0f);
        EXPECT_EQ(desc.textVertAlign, VxTextAlignVCenter);
        EXPECT_EQ(desc.paddingFontSizeRatio, 0.15f);
        EXPECT_TRUE(desc.spans.empty());
        EXPECT_FALSE(desc.complexRender);
    }
}

TEST(VxTextTrackDescReaderTest, ReadsAFreeCaption)
{
    // Booleans are given as "1", "true" and "yes", and all of them count as true. frameLeft and
    // textVertAlign are there to be ignored, and the unknown source attribute does no harm.
    const SVxTextTrackDesc desc = read(caption(
        "fontFamily=\"DejaVu Sans\" charAnimation=\"1\" disableElegantTextHeight=\"true\" hasConstraint=\"yes\" "
        "useTypographicConstraint=\"1\" frameBounding=\"expr:w\" posX=\"12.5\" posY=\"-30\" alignX=\"right\" "
        "alignY=\"top\" frameLeft=\"-999\" textVertAlign=\"top\" italic=\"1\" underline=\"1\" verticalLayout=\"1\" "
        "lineSpacing=\"4\" lockTextAlign=\"1\" posSensitive=\"1\" paddingFontSizeRatio=\"0.5\" source=\"x\""));
    EXPECT_EQ(desc.sceneWidth, 1920);
    EXPECT_EQ(desc.sceneHeight, 1080);
    EXPECT_EQ(desc.fontFamily.toStdString(), "DejaVu Sans");
    EXPECT_TRUE(desc.charAnimation);
    EXPECT_TRUE(desc.disableElegantTextHeight);
    EXPECT_TRUE(desc.hasConstraint);
    EXPECT_TRUE(desc.useTypographicConstraint);
    EXPECT_EQ(desc.frameBounding.toStdString(), "expr:w");
    EXPECT_FALSE(desc.frameCaption);
    EXPECT_EQ(desc.posX, 12.5f);
    EXPECT_EQ(desc.posY, -30.0f);
    EXPECT_EQ(desc.alignX, 2);
    EXPECT_EQ(desc.alignY, 2);
    // A free caption has no frame and no vertical alignment.
    EXPECT_EQ(desc.frame.left, -200.0f);
    EXPECT_EQ(desc.textVertAlign, VxTextAlignVCenter);
    EXPECT_TRUE(desc.italic);
    EXPECT_TRUE(desc.underline);
    EXPECT_TRUE(desc.verticalLayout);
    EXPECT_EQ(desc.lineSpacing, 4.0f);
    EXPECT_TRUE(desc.lockTextAlign);
    EXPECT_TRUE(desc.posSensitive);
    EXPECT_EQ(desc.paddingFontSizeRatio, 0.5f);
}

TEST(VxTextTrackDescReaderTest, ReadsAFrameCaption)
{
    const SVxTextTrackDesc desc = read(
        caption("frameCaption=\"1\" posX=\"50\" alignX=\"left\" frameLeft=\"-300\" frameTop=\"120\" frameRight=\"310\" "
                "frameBottom=\"-110\" textFrameLeft=\"-290\" textFrameTop=\"100\" textFrameRight=\"280\" "
                "textFrameBottom=\"-90\" textVertAlign=\"bottom\""));
    EXPECT_TRUE(desc.frameCaption);
    // A frame caption is placed by its frame, so the posX of 50 is not taken.
    EXPECT_EQ(desc.posX, 0.0f);
    EXPECT_EQ(desc.alignX, 0);
    EXPECT_EQ(desc.frame.left, -300.0f);
    EXPECT_EQ(desc.frame.top, 120.0f);
    EXPECT_EQ(desc.frame.right, 310.0f);
    EXPECT_EQ(desc.frame.bottom, -110.0f);
    EXPECT_EQ(desc.textFrame.left, -290.0f);
    EXPECT_EQ(desc.textFrame.top, 100.0f);
    EXPECT_EQ(desc.textFrame.right, 280.0f);
    EXPECT_EQ(desc.textFrame.bottom, -90.0f);
    EXPECT_EQ(desc.textVertAlign, VxTextAlignBottom);

    // "middle" and "vcenter" mean the same, which is also the value when the attribute is absent.
    const struct {
        const char* attribute;
        std::int32_t expected;
    } vertical[] = { { "textVertAlign=\"top\"", VxTextAlignTop }, { "textVertAlign=\"vcenter\"", VxTextAlignVCenter },
        { "textVertAlign=\"middle\"", VxTextAlignVCenter }, { "", VxTextAlignVCenter } };
    for (const auto& c : vertical) {
        SCOPED_TRACE(c.attribute);
        EXPECT_EQ(read(caption(std::string("frameCaption=\"1\" ") + c.attribute)).textVertAlign, c.expected);
    }
}

TEST(VxTextTrackDescReaderTest, ReadsNumbersAndWordsByTheirRules)
{
    // Each row lists every field, so it also checks that an attribute leaves the others at their
    // defaults. Heights are rounded as if by adding 0.5 and cutting off the fraction: 35.5 gives
    // 36, and -2.7 becomes -2.2 and then -2. An unreadable height is 0, not the default 72. A
    // weight wins over bold. Without a value of its own, letter spacing is 0 when absolute and 100
    // otherwise. innerTextAlign follows textAlign when it is absent or an unknown word such as
    // "justify".
    const struct {
        const char* attributes;
        float height;
        std::int32_t weight;
        std::int32_t absolute;
        float letterSpacing;
        std::int32_t textAlign;
        std::int32_t innerTextAlign;
    } cases[] = {
        { "height=\"35.4\"", 35, 50, 0, 100, 0, 0 },
        { "height=\"35.5\"", 36, 50, 0, 100, 0, 0 },
        { "height=\"-2.7\"", -2, 50, 0, 100, 0, 0 },
        { "height=\"tall\"", 0, 50, 0, 100, 0, 0 },
        { "weight=\"700\"", 72, 75, 0, 100, 0, 0 },
        { "weight=\"700\" bold=\"0\"", 72, 75, 0, 100, 0, 0 },
        { "bold=\"yes\"", 72, 75, 0, 100, 0, 0 },
        { "bold=\"no\"", 72, 50, 0, 100, 0, 0 },
        { "letterSpacingType=\"absolute\"", 72, 50, 1, 0, 0, 0 },
        { "letterSpacingType=\"absolute\" letterSpacing=\"7\"", 72, 50, 1, 7, 0, 0 },
        { "letterSpacingType=\"percentage\" letterSpacing=\"150\"", 72, 50, 0, 150, 0, 0 },
        { "textAlign=\"right\"", 72, 50, 0, 100, 2, 2 },
        { "textAlign=\"center\" innerTextAlign=\"left\"", 72, 50, 0, 100, 1, 0 },
        { "textAlign=\"right\" innerTextAlign=\"justify\"", 72, 50, 0, 100, 2, 2 },
        { "textAlign=\"justify\" innerTextAlign=\"right\"", 72, 50, 0, 100, 0, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const SVxTextTrackDesc desc = read(caption(c.attributes));
        EXPECT_EQ(desc.height, c.height);
        EXPECT_EQ(desc.weight, c.weight);
        EXPECT_EQ(desc.letterSpacingAbsolute, c.absolute);
        EXPECT_EQ(desc.letterSpacing, c.letterSpacing);
        EXPECT_EQ(desc.textAlign, c.textAlign);
        EXPECT_EQ(desc.innerTextAlign, c.innerTextAlign);
    }
}

TEST(VxTextTrackDescReaderTest, EmptyAttributesCountAsAbsent)
{
    const SVxTextTrackDesc desc
        = read(caption("height=\"\" weight=\"\" bold=\"1\" letterSpacing=\"\" posX=\"\" paddingFontSizeRatio=\"\""));
    // The default again, unlike the unreadable "tall" in the test above, which gives 0.
    EXPECT_EQ(desc.height, 72.0f);
    // The empty weight doesn't count as given, so bold decides.
    EXPECT_EQ(desc.weight, 75);
    EXPECT_EQ(desc.letterSpacing, 100.0f);
    EXPECT_EQ(desc.posX, 0.0f);
    EXPECT_EQ(desc.paddingFontSizeRatio, 0.15f);
}

// The track's look is its own complexRender child, not the first one of the text: spans and other
// tracks have theirs too.
TEST(VxTextTrackDescReaderTest, TakesTheTracksOwnComplexRender)
{
    // The two renders differ in reference height and in number of layers, so the checks below can
    // tell which one was taken.
    const std::string spanRender = "<complexRender refFontHeight=\"11\"><layer component=\"outline\"/>"
                                   "<layer/></complexRender>";
    const std::string ownRender = "<complexRender refFontHeight=\"22\"><layer/></complexRender>";
    const std::string spans
        = "<spanList><span type=\"complexRender\" start=\"0\" end=\"2\">" + spanRender + "</span></spanList>";

    // The span's render comes first in the text, so taking the first match would give 11 and two
    // layers. The track's own render keeps its reference height of 22 although the track is 72
    // high.
    const SVxTextTrackDesc both = read(caption("height=\"72\"", spans + ownRender));
    ASSERT_TRUE(both.complexRender);
    EXPECT_EQ(both.complexRender->refFontHeight, 22.0f);
    EXPECT_EQ(both.complexRender->layers.size(), 1u);
    ASSERT_EQ(both.spans.size(), 1u);
    ASSERT_TRUE(both.spans[0].complexRender);

    // Without a render of its own the track has none, even though one of its spans does.
    EXPECT_FALSE(read(caption("height=\"72\"", spans)).complexRender);
    EXPECT_FALSE(read(caption("height=\"72\"") + ownRender).complexRender) << "outside the track";
    // Here the render is inside the storyboard but next to the text track, and that is not enough
    // either.
    EXPECT_FALSE(read("<storyboard><textTrack height=\"72\"/>" + ownRender + "</storyboard>").complexRender);
}

TEST(VxTextTrackDescReaderTest, ReadsTheSpanListAtTheTracksHeight)
{
    // The track's height has to be known before its spans are read, since their renders are scaled
    // to it.
    const SVxTextTrackDesc desc = read(caption("height=\"48\"",
        "<spanList><span type=\"color\" start=\"0\" end=\"3\" color=\"1,0,0,1\"/>"
        "<span type=\"complexRender\" start=\"3\" end=\"5\"><complexRender refFontHeight=\"24\">"
        "<layer component=\"outline\" outlineWidth=\"2\"/></complexRender></span></spanList>"));
    ASSERT_EQ(desc.spans.size(), 2u);
    EXPECT_EQ(desc.spans[0].type, 1);
    ASSERT_TRUE(desc.spans[1].complexRender);
    // Designed at 24, read for 48.
    EXPECT_EQ(desc.spans[1].complexRender->layers.at(0).outlineWidth, 4.0f);
}

} // namespace
