// A clip with "Segmentation Background Fill" (a colour) exported through the streaming context's
// real engine, over a scripted person mask: an ellipse left of the middle. The decoded frames are
// the colour around the person and the clip on it, against a CPU reference of the mask over the
// decoded clip; only the band that the mask's smoothing softens is left out.
#include "CVxAppFxInstance.h"
#include "CVxProjVideoFx.h"
#include "DetectionExportTest.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

constexpr int kFillExportWidth = 640;
constexpr int kFillExportHeight = 360;
constexpr int kFillExportFrames = 10;
constexpr int kFillMaskWidth = 64;
constexpr int kFillMaskHeight = 36;
// The person in mask cells: off the middle both ways, so that a turned or mirrored mask shows.
constexpr double kFillPersonX = 24;
constexpr double kFillPersonY = 15;
constexpr double kFillPersonA = 14;
constexpr double kFillPersonB = 11;
constexpr std::array<int, 3> kFillColour { 51, 153, 77 };

// Where a frame pixel lies against the person's ellipse: below 1 inside, above 1 outside.
double fillPersonDistance(int x, int y)
{
    const double u = ((x + 0.5) * kFillMaskWidth / kFillExportWidth - kFillPersonX) / kFillPersonA;
    const double v = ((y + 0.5) * kFillMaskHeight / kFillExportHeight - kFillPersonY) / kFillPersonB;
    return std::sqrt(u * u + v * v);
}

std::vector<std::uint8_t> fillPersonMask()
{
    std::vector<std::uint8_t> cells(kFillMaskWidth * kFillMaskHeight);
    for (int y = 0; y < kFillMaskHeight; ++y)
        for (int x = 0; x < kFillMaskWidth; ++x) {
            const double u = (x + 0.5 - kFillPersonX) / kFillPersonA;
            const double v = (y + 0.5 - kFillPersonY) / kFillPersonB;
            cells[std::size_t(y * kFillMaskWidth + x)] = u * u + v * v < 1 ? 255 : 0;
        }
    return cells;
}

// Diagonal bands of colour, so that the clip and the fill cannot be mistaken for each other.
void paintFillClip(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            picture->data[0][y * picture->linesize[0] + x] = std::uint8_t(60 + (x + y) / 8 % 2 * 80 + x / 10);
    for (int y = 0; y < picture->height / 2; ++y)
        for (int x = 0; x < picture->width / 2; ++x) {
            picture->data[1][y * picture->linesize[1] + x] = std::uint8_t(90 + y / 2);
            picture->data[2][y * picture->linesize[2] + x] = std::uint8_t(170 - x / 4);
        }
}

class CVxSegmentationBackgroundFillExportTest : public CDetectionExportTest {
protected:
    void SetUp() override
    {
        CDetectionExportTest::SetUp();
        scope.core.paintedMask = fillPersonMask();
        scope.core.paintedMaskWidth = kFillMaskWidth;
        ASSERT_TRUE(addHumanDetectionModel(true, folder.makeFile("seg.model", "segmentation"), "", 256, nullptr));
        STestVideoSpec recipe;
        recipe.width = kFillExportWidth;
        recipe.height = kFillExportHeight;
        recipe.frameCount = kFillExportFrames;
        recipe.paint = paintFillClip;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("clip.mp4"), recipe));
    }

    // The clip on a timeline of its own, with the fill in the colour when asked, exported under the
    // name; the decoded frames, none when the export failed.
    std::vector<QImage> exportClip(const char* name, bool withFill)
    {
        CVxProjVideoClip* clip = nullptr;
        const CVxRefPtr<CVxProjTimeline> timeline
            = TimelineWith("clip.mp4", kFillExportWidth, kFillExportHeight, &clip);
        if (!timeline)
            return {};
        CVxRefPtr<CVxProjVideoFx> fill;
        if (withFill && !clip->appendBuiltinFx(CVxByteArray("Segmentation Background Fill"), &fill)) {
            ADD_FAILURE() << "no fill on the clip";
            return {};
        }
        const float colour[4] = { kFillColour[0] / 255.0f, kFillColour[1] / 255.0f, kFillColour[2] / 255.0f, 1.0f };
        if (fill)
            fill->effectInstance()->setColorParam("Background Color", colour);
        return Export(timeline.get(), name, kFillExportWidth, kFillExportHeight, 0);
    }
};

} // namespace

TEST_F(CVxSegmentationBackgroundFillExportTest, TheExportShowsTheColourAroundThePersonAndTheClipOnIt)
{
    // The clip exported bare shows what the engine's own round trip leaves of it.
    const std::vector<QImage> bare = exportClip("bare.mp4", false);
    const std::vector<QImage> filled = exportClip("filled.mp4", true);
    ASSERT_EQ(bare.size(), std::size_t(kFillExportFrames));
    ASSERT_EQ(filled.size(), bare.size());
    EXPECT_GT(scope.core.segmentRuns, 0);
    const QImage& clip = bare[bare.size() / 2];
    const QImage& frame = filled[filled.size() / 2];
    QImage reference = clip;
    for (int y = 0; y < kFillExportHeight; ++y)
        for (int x = 0; x < kFillExportWidth; ++x)
            if (fillPersonDistance(x, y) >= 1)
                reference.setPixel(x, y, qRgb(kFillColour[0], kFillColour[1], kFillColour[2]));
    // Clear of the band the smoothing softens (a few mask cells each side of the edge), the frame is
    // the reference up to what a round of H.264 over other surroundings leaves of the sharp stripes
    // (about 4 levels); around the person the clip is far from it.
    const auto person = [](int x, int y) { return fillPersonDistance(x, y) < 0.7; };
    const auto around = [](int x, int y) { return fillPersonDistance(x, y) > 1.4; };
    EXPECT_LT(PickedDifference(frame, reference, person), 5.0);
    EXPECT_LT(PickedDifference(frame, reference, around), 3.0);
    EXPECT_GT(PickedDifference(frame, clip, around), 30.0);

    const QString screenshots = QStringLiteral(TARNELO_SCREENSHOT_DIR);
    QDir().mkpath(screenshots);
    EXPECT_TRUE(frame.save(screenshots + "/CVxSegmentationBackgroundFillExportTest-exported.png"));
}
