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

namespace {

constexpr int kGeneralRoadWidth = 640;
constexpr int kGeneralRoadHeight = 360;

// The right eye (landmark 77) pushed sideways inside an ellipse around it.
const char* const kGeneralRoadPush = "<warp landmarksType=\"106\"><controlPoint id=\"77\" op=\"distortion\" "
                                     "trans=\"(0.2,0,0)\" ellipse=\"(0.5,1,0)\"/></warp>";

// The column of the brightest pixel of row y between x0 and x1: where the grid's line crosses it.
int brightestColumn(const SDecodedPicture& picture, int y, int x0, int x1)
{
    int column = x0;
    for (int x = x0; x <= x1; ++x) {
        if (picture.rgb[std::size_t((y * picture.width + x) * 3)]
            > picture.rgb[std::size_t((y * picture.width + column) * 3)])
            column = x;
    }
    return column;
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
    const auto within
        = [&](double radius) { return [=](int x, int y) { return std::hypot(x - eyeX, y - eyeY) < radius; }; };
    EXPECT_GT(roadDifference(warped, bare, within(0.5 * eyes)), 4.0);
    // The grid line beside the eye (x = 360) is pushed to the right, as the description says.
    const int lineX = brightestColumn(bare, int(eyeY), int(eyeX), int(eyeX) + 15);
    EXPECT_GT(brightestColumn(warped, int(eyeY), lineX - 10, lineX + 15), lineX + 1);
    // Three eye distances away the frame is the bare export's, up to a second round of H.264.
    const auto far = within(3 * eyes);
    EXPECT_LT(roadDifference(warped, bare, [&](int x, int y) { return !far(x, y); }), 1.0);

    const QString screenshots = QStringLiteral(TARNELO_SCREENSHOT_DIR);
    QDir().mkpath(screenshots);
    EXPECT_TRUE(roadImage(warped).save(screenshots + "/CVxGeneralWarpRoadTest-exported.png"));
}
