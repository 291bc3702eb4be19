// A template made at test time and installed in a home of the test's own, built into a timeline
// with the user's file in place of its footage and compiled through the streaming context's real
// components: the file holds the user's pictures for the template's length.
#include "CVxAssetPackageManager.h"
#include "CVxProjVideoTrack.h"
#include "RoadTesting.h"
#include "VxAssetType.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

const char kTemplateId[] = "6B7C8D9E-0000-4A1B-8C2D-0000000000F1";

// Bright rows above, dark rows below, so that a picture from the template's own dark footage
// cannot pass for it.
void paintHalves(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y)
        std::fill_n(picture->data[0] + y * picture->linesize[0], picture->width,
            std::uint8_t(y < picture->height / 2 ? 210 : 60));
}

class CVxTemplateRoadTest : public RealContextTest {
protected:
    void SetUp() override
    {
        environment.set("HOME", home.bytesOf(""));
        environment.set("XDG_DATA_HOME", home.bytesOf("data"));
        RealContextTest::SetUp();
        STestVideoSpec replacement;
        replacement.frameCount = 100;
        replacement.paint = paintHalves;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("mine.mp4"), replacement));
        const std::string package
            = context->getAssetPackageManager()->assetPackageDir(VxAssetTypeTemplate).toStdString() + "/" + kTemplateId;
        ASSERT_EQ(std::system(("mkdir -p '" + package + "'").c_str()), 0);
        std::ofstream(package + "/info.json") << "{\"uuid\": \"" << kTemplateId << "\", \"version\": 1}";
        std::ofstream(package + "/template.xml")
            << "<template><timeline width='320' height='240' fps='25/1'><videoTracks><videoTrack><videos>"
               "<video source='f1' inPoint='0' outPoint='2000000' trimIn='500000' trimOut='2500000'/>"
               "</videos></videoTrack></videoTracks></timeline><footages><footage id='f1' name='own.mp4'/>"
               "</footages></template>";
        STestVideoSpec own;
        own.frameCount = 75;
        ASSERT_TRUE(VxWriteTestVideo(package + "/own.mp4", own));
    }

    CTemporaryFolder home;
};

TEST_F(CVxTemplateRoadTest, ATemplateWithTheUsersFileExports)
{
    CVxRefPtr<CVxProjTimeline> timeline;
    ASSERT_TRUE(context->createTimelineFromTemplate(CVxString(kTemplateId),
        { { CVxString("f1"), CVxString::fromUtf8(folder.bytesOf("mine.mp4").c_str()) } }, &timeline, 0));
    ASSERT_EQ(timeline->getDuration(), 2 * kSecond);
    const std::string path = folder.bytesOf("exported.mp4");
    ASSERT_TRUE(context->compileTimeline(
        timeline.get(), 0, 2 * kSecond, CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0));
    EXPECT_NE(awaitCompileCompletion().find("onCompileCompleted"), std::string::npos);

    const QJsonObject probe = ProbeMediaFile(path, { "-count_frames" });
    const QJsonObject video = FirstStreamOf(probe, "video");
    EXPECT_EQ(video.value("width").toInt(), 320);
    EXPECT_EQ(video.value("height").toInt(), 240);
    EXPECT_EQ(NumberField(video, "nb_read_frames"), 50);
    EXPECT_NEAR(NumberField(probe.value("format").toObject(), "duration"), 2.0, 0.1);
    const std::vector<SDecodedPicture> exported = DecodePictures(path);
    const std::vector<SDecodedPicture> mine = DecodePictures(folder.bytesOf("mine.mp4"));
    ASSERT_FALSE(exported.empty());
    ASSERT_FALSE(mine.empty());
    EXPECT_LT(MeanDifference(exported.front(), mine.front()), 8.0);
    EXPECT_LT(MeanDifference(exported.back(), mine.back()), 8.0);
}

} // namespace
