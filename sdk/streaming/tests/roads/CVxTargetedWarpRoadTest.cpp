// "Specific Warp Effect" on a 1080p clip, exported through the streaming context's real components:
// eye size 1 on one face of 106 landmarks that a stand-in face model fits in front of the camera.
// The decoded frames are the clip seen through the two eye lenses as a CPU reference of the lens
// formula works them out from the face's perspective, and the frame's border is the clip's.
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "RoadWarpFace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <cmath>

namespace {

constexpr int kRoadWidth = 1920;
constexpr int kRoadHeight = 1080;
constexpr std::int64_t kRoadSecond = 1000000;

// Where the lenses lie on the screen, in texture units (rows from the top): their centres and the
// semi-axes of their ellipses.
struct SRoadLenses {
    double centresX[2];
    double centreY;
    double a;
    double b;
};

SRoadLenses roadLenses()
{
    const double focal = roadFocal();
    const double aspect = double(kRoadWidth) / kRoadHeight;
    const double radius = 0.4 * 2 * kRoadEyeX;
    SRoadLenses lenses;
    roadEyeCentre(-1, aspect, &lenses.centresX[0], &lenses.centreY);
    roadEyeCentre(1, aspect, &lenses.centresX[1], &lenses.centreY);
    lenses.a = radius * focal / aspect / kRoadDepth * 0.5;
    lenses.b = radius / 1.5 * focal / kRoadDepth * 0.5;
    return lenses;
}

// The clip through the eye-size lenses (trans (0.7, 0.75), radius 0.4 eye distances, ratio 1.5) of
// that face, seen through a perspective of 64.164 degrees at 16:9; bilinear reads, RGB rows from
// the top.
SDecodedPicture roadLensReference(const SDecodedPicture& clip)
{
    const SRoadLenses lenses = roadLenses();
    const double a = lenses.a;
    const double b = lenses.b;
    const double centreY = lenses.centreY;
    const double k[4] = { 1.458333, 0.314286, 1.071429, 0.75 };
    SDecodedPicture out = clip;
    const auto texel = [&](int x, int y, int c) {
        x = std::clamp(x, 0, clip.width - 1);
        y = std::clamp(y, 0, clip.height - 1);
        return double(clip.rgb[std::size_t((y * clip.width + x) * 3 + c)]);
    };
    for (int py = 0; py < clip.height; ++py) {
        for (int px = 0; px < clip.width; ++px) {
            const double u = (px + 0.5) / clip.width;
            const double v = (py + 0.5) / clip.height;
            double sumX = 0;
            double sumY = 0;
            for (const double cx : lenses.centresX) {
                const double dis = std::hypot(u - cx, (v - centreY) * (a / b));
                if (dis >= a || dis <= 0)
                    continue;
                const double K[4] = { k[0] * a, k[1] * a, k[2], k[3] * a };
                const double s = dis < K[3] ? dis / K[2] : dis * dis / K[0] + K[1];
                sumX += (u - cx) * (s / dis - 1);
                sumY += (v - centreY) * (s / dis - 1);
            }
            const double x = (u + sumX) * clip.width - 0.5;
            const double y = (v + sumY) * clip.height - 0.5;
            const int x0 = int(std::floor(x));
            const int y0 = int(std::floor(y));
            const double fx = x - x0;
            const double fy = y - y0;
            for (int c = 0; c < 3; ++c) {
                const double top = texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx;
                const double bottom = texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx;
                out.rgb[std::size_t((py * clip.width + px) * 3 + c)]
                    = std::uint8_t(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
    return out;
}

bool roadBorder(int x, int y)
{
    return x == 0 || y == 0 || x == kRoadWidth - 1 || y == kRoadHeight - 1;
}

// The box around both lenses.
bool roadLensBox(int x, int y)
{
    const SRoadLenses lenses = roadLenses();
    const double u = (x + 0.5) / kRoadWidth;
    const double v = (y + 0.5) / kRoadHeight;
    return u > lenses.centresX[0] - lenses.a && u < lenses.centresX[1] + lenses.a
        && std::fabs(v - lenses.centreY) < lenses.b;
}

class CVxSpecificWarpRoadTest : public CRoadWarpTest {
protected:
    void SetUp() override { SetUpWithGrid(kRoadWidth, kRoadHeight, 10); }
};

} // namespace

TEST_F(CVxSpecificWarpRoadTest, AnExportedClipShowsTheEyesThroughTheirLensesAndKeepsItsBorder)
{
    SVxProjVideoSettings video;
    video.width = kRoadWidth;
    video.height = kRoadHeight;
    const CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
    ASSERT_TRUE(timeline);
    CVxRefPtr<CVxProjVideoTrack> track;
    ASSERT_GE(timeline->appendVideoTrack(&track), 0);
    ASSERT_GE(track->appendClip(folder.pathOf("grid.mp4")), 0);
    auto* clip = static_cast<CVxProjVideoClip*>(track->getClipByIndex(0));
    CVxRefPtr<CVxProjVideoFx> warp;
    ASSERT_TRUE(clip->appendBuiltinFx(CVxByteArray("Specific Warp Effect"), &warp));
    warp->effectInstance()->setArbDataParam("Face Landmarks", roadFaceSet().get());
    // Bit 0: the faces are fitted from the set.
    warp->effectInstance()->setIntParam("Input Landmark Type", 1);
    warp->effectInstance()->setIntParam("Process Landmark Type", 4);
    warp->effectInstance()->setFloatParam("Eye Size Warp Degree", 1.0);

    const std::string path = folder.bytesOf("warped.mp4");
    ASSERT_TRUE(context->compileTimeline(
        timeline.get(), 0, timeline->getDuration(), CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0));
    EXPECT_NE(awaitCompileCompletion().find(" 0 "), std::string::npos);
    const std::vector<SDecodedPicture> exported = DecodePictures(path);
    const std::vector<SDecodedPicture> source = DecodePictures(folder.bytesOf("grid.mp4"));
    ASSERT_FALSE(exported.empty());
    ASSERT_FALSE(source.empty());
    const SDecodedPicture expected = roadLensReference(source.front());
    const SDecodedPicture& frame = exported[exported.size() / 2];
    ASSERT_EQ(frame.width, kRoadWidth);
    ASSERT_EQ(frame.height, kRoadHeight);
    // Over the lenses the frame is the reference up to what a second round of H.264 leaves of a
    // sharp grid, and far from the clip; the border is the clip's up to the same.
    const double toReference = roadDifference(frame, expected, roadLensBox);
    EXPECT_LT(toReference, 3.0);
    EXPECT_LT(toReference, 0.5 * roadDifference(frame, source.front(), roadLensBox));
    EXPECT_LT(roadDifference(frame, source.front(), roadBorder), 3.0);
    EXPECT_LT(MeanDifference(frame, expected), 3.0);

    const QString screenshots = QStringLiteral(TARNELO_SCREENSHOT_DIR);
    QDir().mkpath(screenshots);
    EXPECT_TRUE(roadImage(frame).save(screenshots + "/CVxSpecificWarpRoadTest-exported.png"));
    context->removeTimeline(timeline.get());
}
