// The watermark over an output: its size from the picture's, its offset from a corner.
#include "VxWatermarkEffect.h"
#include "CVxStreamingContextResources.h"
#include "CaptureSceneTesting.h"
#include "ContextTestFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Gives each test a context and a 400 by 200 picture, whose ratio of 2 to 1 lets a missing side be
// worked out from the other.
class WatermarkTest : public ContextTest {
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        makeContext();
        picture = folder.bytesOf("logo.png");
        writePicture(picture, 400, 200);
    }
    // A null watermark gives an empty text, so a comparison fails with a message where a
    // dereference would crash.
    std::string descriptionOf(const CVxRefPtr<CVxAppFxInstance>& watermark) const
    {
        return watermark ? watermark->getStringParam("Description String").toStdString() : std::string();
    }

    std::string picture;
};

} // namespace

// A side of 0 follows from the other by the picture's ratio, and two zeros keep the picture's own
// size. With both sides given the ratio is not kept. The offset runs from the middle of the scene
// to the middle of the picture: in the first case x is 1920/2 - 200/2 - 20 = 840 and y is 1080/2 -
// 100/2 - 10 = 480, both negative for corner 2. The margins of -5 in the last case count as 0: 960
// - 150 = 810.
TEST_F(WatermarkTest, SizeAndOffsetFollowThePictureAndTheCorner)
{
    const struct Case {
        int width, height, corner, marginX, marginY;
        const char* size;
        const char* transX;
        const char* transY;
    } cases[] = {
        { 200, 0, 2, 20, 10, R"(width="200" height="100")", "-840", "-480" },
        { 0, 0, 0, 0, 0, R"(width="400" height="200")", "760", "440" },
        { 0, 50, 1, 0, 0, R"(width="100" height="50")", "-910", "515" },
        { 300, 300, 3, -5, -5, R"(width="300" height="300")", "810", "-390" },
    };
    for (const Case& c : cases) {
        // The opacity of 1.5 is out of range on purpose: the effect must hold 1.0.
        const SVxWatermarkSettings settings { CVxString::fromStdString(picture), c.width, c.height, 1.5f, c.corner,
            c.marginX, c.marginY };
        const CVxRefPtr<CVxAppFxInstance> watermark
            = buildWatermarkEffect(context->ensureResources(), 1920, 1080, settings);
        ASSERT_TRUE(watermark) << c.size;
        const std::string text = descriptionOf(watermark);
        EXPECT_NE(text.find(c.size), std::string::npos) << text;
        // The quotes on both sides are part of the searched text, so a longer number that merely
        // begins with the expected digits does not match.
        EXPECT_NE(text.find(std::string(R"("transX" value=")") + c.transX + "\""), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(R"("transY" value=")") + c.transY + "\""), std::string::npos) << text;
        EXPECT_DOUBLE_EQ(watermark->getFloatParam("Track Opacity"), 1.0);
        EXPECT_EQ(watermark->getStringParam("Resource Dir"), folder.path());
    }
}

TEST_F(WatermarkTest, TheDescriptionIsTheFixedStoryboardWithTheNameAsText)
{
    // The quote and the ampersand must be escaped in the XML, while %1 must come through unchanged
    // even though it looks like a placeholder of a format string.
    const std::string odd = folder.bytesOf("a\"%1&b.png");
    writePicture(odd, 40, 20);
    // Both sides are 0, so the picture keeps 40 by 20, and the offsets are 1280/2 - 40/2 = 620 and
    // 720/2 - 20/2 = 350.
    const CVxRefPtr<CVxAppFxInstance> watermark
        = buildWatermarkEffect(context->ensureResources(), 1280, 720, { CVxString::fromStdString(odd), 0, 0 });
    EXPECT_EQ(descriptionOf(watermark),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>        <storyboard sceneWidth=\"1280\" sceneHeight=\"720\">"
        "            <track source=\"a&quot;%1&amp;b.png\" width=\"40\" height=\"20\" clipStart=\"0\" "
        "clipDuration=\"1000\" repeat=\"true\">                <effect name=\"transform\">                    "
        "<param name=\"transX\" value=\"620\"/>                    <param name=\"transY\" value=\"350\"/>"
        "                </effect>            </track>        </storyboard>");
}

TEST_F(WatermarkTest, APictureThatCannotBeMeasuredGivesNoWatermark)
{
    // This test writes only the text file; the other two paths are passed on without creating
    // anything there.
    const std::string text = folder.bytesOf("notes.txt");
    std::ofstream(text) << "not a picture";
    for (const std::string& path : { text, folder.bytesOf("missing.png"), folder.bytesOf("broken.caf") }) {
        EXPECT_FALSE(buildWatermarkEffect(context->ensureResources(), 1280, 720, { CVxString::fromStdString(path) }))
            << path;
    }
}
