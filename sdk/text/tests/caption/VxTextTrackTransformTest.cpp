// The transform of a caption description's first text track, read and evaluated by the storyboard
// description reader.
#include "VxTextTrackTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CVxTransform transformOf(const std::string& body, double duration = 3000)
{
    const std::string description
        = "<?xml version=\"1.0\"?><storyboard sceneWidth=\"1280\" sceneHeight=\"720\">" + body + "</storyboard>";
    SVxStoryboardCaptionTiming timing;
    timing.duration = duration;
    timing.inDuration = 500;
    timing.outDuration = 500;
    return getTextTrackTransform(CVxString::fromUtf8(description.c_str()), timing, nullptr);
}

std::string moved(double x, double y)
{
    return "<effect name=\"transform\"><param name=\"transX\" value=\"" + std::to_string(x)
        + "\"/><param name=\"transY\" value=\"" + std::to_string(y) + "\"/></effect>";
}

} // namespace

TEST(VxTextTrackTransformTest, TheFirstTextTrackGivesItsTransformThroughItsGroups)
{
    const std::string text
        = "<textTrack source=\"Hi\" height=\"72\" clipDuration=\"3000\">" + moved(5, 6) + "</textTrack>";
    const std::string image
        = "<track source=\"a.png\" clipDuration=\"3000\" width=\"10\" height=\"10\">" + moved(100, 100) + "</track>";
    const CVxTransform plain = transformOf(image + text);
    EXPECT_FLOAT_EQ(plain.dx(), 5);
    EXPECT_FLOAT_EQ(plain.dy(), 6);

    const CVxTransform nested = transformOf("<trackGroup>" + moved(10, 0) + "<trackGroup>" + moved(0, 20) + text
        + "</trackGroup></trackGroup><textTrack source=\"Other\" height=\"72\" clipDuration=\"3000\">" + moved(-1, -1)
        + "</textTrack>");
    EXPECT_FLOAT_EQ(nested.dx(), 15);
    EXPECT_FLOAT_EQ(nested.dy(), 26);
}

TEST(VxTextTrackTransformTest, WithoutATextTrackOrAStoryboardTheTransformIsTheIdentity)
{
    const char* const descriptions[] = {
        "", "<caption/>", "<storyboard", "<storyboard/>",
        "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><track source=\"a.png\" clipDuration=\"10\"/></storyboard>"
    };
    SVxStoryboardCaptionTiming timing;
    timing.duration = 1000;
    for (const char* description : descriptions) {
        const CVxTransform transform = getTextTrackTransform(CVxString::fromUtf8(description), timing, nullptr);
        EXPECT_TRUE(transform.isIdentity()) << description;
    }
    EXPECT_TRUE(transformOf(std::string()).isIdentity());
}
