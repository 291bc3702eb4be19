// The layout request of a storyboard text track, read by the description reader.
#include "VxTextTrackLayoutRequest.h"
#include "TextTrackTesting.h"

#include <gtest/gtest.h>

// Horizontal alignment sits in the low hex digit (left 1, right 2, center 4) and vertical in the
// high one (top 2, bottom 4, and 8 for a frame caption that names none), so right with bottom is
// 0x42. The inner alignment takes the horizontal value unless innerTextAlign gives its own, where
// "bottom" shares the value 2 with right. Wrap mode 4 belongs to frame captions and 0 to free
// ones.
TEST(VxTextTrackLayoutRequestTest, AlignmentsFollowTheCaptionKind)
{
    const struct {
        const char* attributes;
        std::uint32_t alignment;
        std::uint32_t innerAlignment;
        std::uint32_t wrapMode;
    } cases[] = {
        { "frameCaption=\"1\" textAlign=\"right\" textVertAlign=\"bottom\"", 0x42, 0x2, 4 },
        { "frameCaption=\"1\" textAlign=\"left\" textVertAlign=\"top\"", 0x21, 0x1, 4 },
        { "frameCaption=\"1\" textAlign=\"left\"", 0x81, 0x1, 4 },
        // A free caption keeps to the top whatever its vertical alignment.
        { "textAlign=\"center\" textVertAlign=\"bottom\"", 0x24, 0x4, 0 },
        { "textAlign=\"right\" innerTextAlign=\"center\"", 0x22, 0x4, 0 },
        { "textAlign=\"right\" innerTextAlign=\"bottom\"", 0x22, 0x2, 0 },
    };
    for (const auto& c : cases) {
        const CTestTextTrack track(std::string("height=\"64\" ") + c.attributes);
        ASSERT_TRUE(track.text()) << c.attributes;
        SVxTextLayoutRequest request;
        FillTextLayoutRequest(CVxString("Hi"), *track.text(), 0.25f, request);
        EXPECT_EQ(request.alignment, c.alignment) << c.attributes;
        EXPECT_EQ(request.innerAlignment, c.innerAlignment) << c.attributes;
        EXPECT_EQ(request.wrapMode, c.wrapMode) << c.attributes;
    }
}

TEST(VxTextTrackLayoutRequestTest, LengthsAreScaledToTheLayoutSize)
{
    const CTestTextTrack track(
        "height=\"64\" fontFamily=\"DejaVu Sans\" weight=\"700\" italic=\"1\" letterSpacing=\"8\" "
        "lineSpacing=\"4\" frameCaption=\"1\" textFrameLeft=\"-100\" textFrameRight=\"100\" "
        "textFrameTop=\"20\" textFrameBottom=\"-20\"",
        "<spanList><span type=\"color\" start=\"0\" end=\"1\" color=\"1,0,0,1\"/></spanList>");
    ASSERT_TRUE(track.text());
    SVxTextLayoutRequest request;
    // Scene lengths are divided by the scale 0.25: font size 64 / 0.25 = 256, line spacing 4 /
    // 0.25 = 16, box width (100 + 100) / 0.25 = 800 and height (20 + 20) / 0.25 = 160. Letter
    // spacing that is not absolute passes through unchanged as 8.
    FillTextLayoutRequest(CVxString("Hi"), *track.text(), 0.25f, request);
    EXPECT_EQ(request.text, CVxString("Hi"));
    EXPECT_EQ(request.font.family, CVxString("DejaVu Sans"));
    EXPECT_EQ(request.font.fontSize, 256);
    EXPECT_TRUE(request.font.italic);
    EXPECT_EQ(request.font.letterSpacingAbsolute, 0);
    EXPECT_EQ(request.font.letterSpacing, 8);
    EXPECT_EQ(request.lineSpacing, 16);
    EXPECT_EQ(request.boxWidth, 800);
    EXPECT_EQ(request.boxHeight, 160);
    ASSERT_TRUE(request.spanList);
    EXPECT_EQ(request.spanList->spans().size(), 1u);

    // Absolute spacing is in scene units of the track's font size; a free caption's box is 1 by 1.
    const CTestTextTrack absolute("height=\"64\" letterSpacingType=\"absolute\" letterSpacing=\"8\"");
    ASSERT_TRUE(absolute.text());
    // The request from the first track is reused on purpose: filling it again must replace the old
    // box and clear the old span list. The absolute spacing is now scaled too, 8 / 0.25 = 32.
    FillTextLayoutRequest(CVxString("Hi"), *absolute.text(), 0.25f, request);
    EXPECT_EQ(request.font.letterSpacingAbsolute, 1);
    EXPECT_EQ(request.font.letterSpacing, 32);
    EXPECT_EQ(request.font.referenceFontSize, 256);
    EXPECT_EQ(request.boxWidth, 1);
    EXPECT_EQ(request.boxHeight, 1);
    EXPECT_FALSE(request.spanList);
}
