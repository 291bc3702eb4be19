// "General Warp Effect" on a small clip, exported through the streaming context's real components:
// a description the test writes pushes the right eye of the face that a stand-in face model fits
// from "Face Landmarks". Against the clip exported bare, the decoded frames change around that eye
// and stay the clip's away from it.
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "RoadWarpFace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kGeneralRoadWidth = 640;
constexpr int kGeneralRoadHeight = 360;

// The right eye (landmark 77) pushed sideways inside an ellipse around it.
const char* const kGeneralRoadPush = "<warp landmarksType=\"106\"><controlPoint id=\"77\" op=\"distortion\" "
                                     "trans=\"(0.2,0,0)\" ellipse=\"(0.5,1,0)\"/></warp>";

// The mean difference of the pictures over the pixels within or beyond radius of a point.
double differenceAround(
    const SDecodedPicture& a, const SDecodedPicture& b, double x0, double y0, double radius, bool within)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if ((std::hypot(x - x0, y - y0) < radius) != within)
                continue;
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = std::size_t((y * a.width + x) * 3 + c);
                sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
                ++count;
            }
        }
    }
    return count ? sum / count : 255;
}

class CVxGeneralWarpRoadTest : public CRoadWarpTest {
protected:
    void SetUp() override { SetUpWithGrid(kGeneralRoadWidth, kGeneralRoadHeight, 5); }

    // The grid clip exported into name, with the warp when description is not empty; its middle
    // frame, empty on failure.
    SDecodedPicture exportedMiddleFrame(const std::string& name, const CVxString& description)
    {
        SVxProjVideoSettings video;
        video.width = kGeneralRoadWidth;
        video.height = kGeneralRoadHeight;
        const CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
        EXPECT_TRUE(timeline);
        if (!timeline)
            return {};
        CVxRefPtr<CVxProjVideoTrack> track;
        EXPECT_GE(timeline->appendVideoTrack(&track), 0);
        EXPECT_GE(track->appendClip(folder.pathOf("grid.mp4")), 0);
        auto* clip = static_cast<CVxProjVideoClip*>(track->getClipByIndex(0));
        if (!description.isEmpty()) {
            CVxRefPtr<CVxProjVideoFx> warp;
            EXPECT_TRUE(clip->appendBuiltinFx(CVxByteArray("General Warp Effect"), &warp));
            warp->effectInstance()->setArbDataParam("Face Landmarks", roadFaceSet().get());
            warp->effectInstance()->setStringParam("Description File", description);
        }
        const std::string path = folder.bytesOf(name);
        // The completion awaited is this export's.
        contextCallback.clear();
        EXPECT_TRUE(context->compileTimeline(
            timeline.get(), 0, timeline->getDuration(), CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0));
        EXPECT_NE(awaitCompileCompletion().find(" 0 "), std::string::npos);
        context->removeTimeline(timeline.get());
        const std::vector<SDecodedPicture> frames = DecodePictures(path);
        return frames.empty() ? SDecodedPicture() : frames[frames.size() / 2];
    }
};

} // namespace

TEST_F(CVxGeneralWarpRoadTest, AnExportedClipShowsTheDescriptionsPushAroundTheEyeAndTheClipElsewhere)
{
    const CVxString description = folder.makeFile("push.xml", kGeneralRoadPush);
    const SDecodedPicture bare = exportedMiddleFrame("bare.mp4", CVxString());
    const SDecodedPicture warped = exportedMiddleFrame("warped.mp4", description);
    ASSERT_EQ(bare.width, kGeneralRoadWidth);
    ASSERT_EQ(bare.height, kGeneralRoadHeight);
    ASSERT_EQ(warped.width, kGeneralRoadWidth);
    ASSERT_EQ(warped.height, kGeneralRoadHeight);

    double u = 0;
    double v = 0;
    roadEyeCentre(1, double(kGeneralRoadWidth) / kGeneralRoadHeight, &u, &v);
    const double eyeX = u * kGeneralRoadWidth;
    const double eyeY = v * kGeneralRoadHeight;
    // The eyes' distance on the screen; the push's ellipse spans half of it.
    const double eyes = 2 * (u - 0.5) * kGeneralRoadWidth;
    EXPECT_GT(differenceAround(warped, bare, eyeX, eyeY, 0.5 * eyes, true), 4.0);
    // Three eye distances away the frame is the bare export's, up to a second round of H.264.
    EXPECT_LT(differenceAround(warped, bare, eyeX, eyeY, 3 * eyes, false), 1.0);

    const QString screenshots = QStringLiteral(TARNELO_SCREENSHOT_DIR);
    QDir().mkpath(screenshots);
    EXPECT_TRUE(roadImage(warped).save(screenshots + "/CVxGeneralWarpRoadTest-exported.png"));
}
