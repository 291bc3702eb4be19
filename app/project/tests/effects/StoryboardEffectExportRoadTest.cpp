// Clips with effects exported through the bridge: with "Storyboard" the decoded frames show the
// description's scene (a red picture over the left half) over the clip; with "Beauty" the skin of a
// clip drawn for it is smoothed while its blue patch takes only the colour steps.
#include "BridgeTesting.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "VxBoundedWait.h"
#include "VxTestMedia.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdlib>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

constexpr int kDecodedWidth = 160;
constexpr int kDecodedHeight = 90;

constexpr int kBeautyClipWidth = 640;
constexpr int kBeautyClipHeight = 360;

// The first frame of the export as RGB bytes of the size (160 x 90 unless asked).
QByteArray firstFrame(const QString& path, int width = kDecodedWidth, int height = kDecodedHeight)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-frames:v"),
            QStringLiteral("1"), QStringLiteral("-vf"), QStringLiteral("scale=%1:%2").arg(width).arg(height),
            QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"),
            QStringLiteral("-") });
    if (!ffmpeg.waitForFinished(kBoundedWaitMs) || ffmpeg.exitCode() != 0)
        return QByteArray();
    return ffmpeg.readAllStandardOutput();
}

// BT.601 limited-range Y'CbCr of an 8-bit RGB colour.
std::array<int, 3> videoLevels(int r, int g, int b)
{
    const double y = 0.299 * r + 0.587 * g + 0.114 * b;
    return { int(std::lround(16 + y * 219 / 255)), int(std::lround(128 + (b - y) / 1.772 * 224 / 255)),
        int(std::lround(128 + (r - y) / 1.402 * 224 / 255)) };
}

// The left half skin with fine vertical stripes (luma 12 levels apart, four columns each), the right
// half a saturated blue above mid grey.
void paintSkinAndBlue(AVFrame* picture, int)
{
    const std::array<int, 3> skin = videoLevels(204, 153, 128);
    const std::array<int, 3> blue = videoLevels(51, 102, 204);
    const std::array<int, 3> grey = videoLevels(128, 128, 128);
    const auto colourAt = [&](int x, int y) {
        return x < picture->width / 2 ? skin : y < picture->height / 2 ? blue : grey;
    };
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            const int stripe = x < picture->width / 2 ? (x / 4 % 2 ? 6 : -6) : 0;
            picture->data[0][y * picture->linesize[0] + x] = std::uint8_t(colourAt(x, y)[0] + stripe);
        }
    }
    for (int y = 0; y < picture->height / 2; ++y) {
        for (int x = 0; x < picture->width / 2; ++x) {
            const std::array<int, 3> colour = colourAt(2 * x, 2 * y);
            picture->data[1][y * picture->linesize[1] + x] = std::uint8_t(colour[1]);
            picture->data[2][y * picture->linesize[2] + x] = std::uint8_t(colour[2]);
        }
    }
}

class StoryboardEffectExportRoadTest : public BridgeTest {
protected:
    void TearDown() override
    {
        timeline.reset();
        BridgeTest::TearDown();
    }
    // The clip (the shared one unless given) on a video track of the main timeline; null when it
    // cannot be made.
    CTNVideoClip* mainTimelineClip(const QString& path = QString())
    {
        timeline = bridge()->createMainTimeline(true);
        CTNVideoTrack* track = timeline ? timeline->appendVideoTrack() : nullptr;
        return track ? qobject_cast<CTNVideoClip*>(track->appendClip(path.isEmpty() ? clipPath() : path)) : nullptr;
    }
    // Exports the timeline at 360 lines into the folder; its first frame at the size, empty when it
    // failed.
    QByteArray exportedFirstFrame(
        CTNTimeline* timeline, const QString& name, int width = kDecodedWidth, int height = kDecodedHeight)
    {
        CRecordingContextCallback callback;
        EXPECT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
        const QString output = folder.filePath(name);
        const bool started = bridge()->compileTimeline(timeline, 0, timeline->getMaxOutPointExceptBackgroundTrack(),
            output, 360, CVxSettingsMap(), kSoftwareEncoding);
        EXPECT_TRUE(started);
        EXPECT_TRUE(started && VxPumpUntil([&] { return callback.compilesCompleted > 0; }));
        EXPECT_EQ(callback.lastCompletionCode, 0);
        bridge()->setStreamingContextCallback(nullptr);
        return firstFrame(output, width, height);
    }

    QTemporaryDir folder;
    QSharedPointer<CTNTimeline> timeline;
};

TEST_F(StoryboardEffectExportRoadTest, AnExportedClipShowsTheStoryboardsScene)
{
    ASSERT_TRUE(folder.isValid());
    QImage red(16, 16, QImage::Format_RGBA8888);
    red.fill(QColor(255, 0, 0, 255));
    ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("red.png"))));

    CTNVideoClip* clip = mainTimelineClip();
    ASSERT_NE(clip, nullptr);
    CTNVideoClipFilter* storyboard = clip->appendBuiltinFx(QStringLiteral("Storyboard"));
    ASSERT_NE(storyboard, nullptr);
    storyboard->setStringVal("Description String",
        QStringLiteral("<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><track source=\"red.png\" "
                       "width=\"640\" height=\"720\" centerX=\"-320\" clipDuration=\"100000\"/></storyboard>"));
    storyboard->setStringVal("Resource Dir", folder.path());

    const QByteArray frame = exportedFirstFrame(timeline.data(), QStringLiteral("storyboard.mp4"));
    ASSERT_EQ(frame.size(), kDecodedWidth * kDecodedHeight * 3);
    const auto pixel = [&](int x, int y) {
        const char* p = frame.constData() + (y * kDecodedWidth + x) * 3;
        return std::array<int, 3> { std::uint8_t(p[0]), std::uint8_t(p[1]), std::uint8_t(p[2]) };
    };
    // The left half is the picture's red; the right half is the clip, which is not.
    for (const int y : { 10, 45, 80 }) {
        const auto left = pixel(40, y);
        EXPECT_GT(left[0], 200) << y;
        EXPECT_LT(left[1], 60) << y;
        EXPECT_LT(left[2], 60) << y;
        const auto right = pixel(120, y);
        EXPECT_FALSE(right[0] > 200 && right[1] < 60 && right[2] < 60) << y;
    }
}

TEST_F(StoryboardEffectExportRoadTest, AnExportedClipWithBeautyHasItsSkinSmoothedAndItsBlueOnlyRecoloured)
{
    ASSERT_TRUE(folder.isValid());
    STestVideoSpec recipe;
    recipe.width = kBeautyClipWidth;
    recipe.height = kBeautyClipHeight;
    recipe.frameCount = 3;
    recipe.paint = paintSkinAndBlue;
    const QString path = folder.filePath(QStringLiteral("skin.mp4"));
    ASSERT_TRUE(VxWriteTestVideo(QFile::encodeName(path).toStdString(), recipe));
    // The same clip bare, with "Beauty" at whitening 0.6 and full strength, and with its colour steps
    // alone.
    const auto exported = [&](const char* name, double strength, bool beauty) {
        CTNVideoClip* clip = mainTimelineClip(path);
        EXPECT_NE(clip, nullptr);
        if (clip && beauty) {
            CTNVideoClipFilter* filter = clip->appendBuiltinFx(QStringLiteral("Beauty"));
            EXPECT_NE(filter, nullptr);
            if (filter) {
                filter->setFloatVal("Whitening", 0.6);
                filter->setFloatVal("Strength", strength);
            }
        }
        return exportedFirstFrame(timeline.data(), QString::fromLatin1(name), kBeautyClipWidth, kBeautyClipHeight);
    };
    const QByteArray bare = exported("bare.mp4", 0.0, false);
    const QByteArray beautified = exported("beauty.mp4", 1.0, true);
    const QByteArray recoloured = exported("colours.mp4", 0.0, true);
    ASSERT_EQ(bare.size(), kBeautyClipWidth * kBeautyClipHeight * 3);
    ASSERT_EQ(beautified.size(), bare.size());
    ASSERT_EQ(recoloured.size(), bare.size());
    const auto at = [](const QByteArray& frame, int x, int y, int channel) {
        return int(std::uint8_t(frame[(y * kBeautyClipWidth + x) * 3 + channel]));
    };
    // Inside the blue patch: the colour steps show, the smoothing does not.
    double recolouring = 0;
    double smoothing = 0;
    int count = 0;
    for (int y = 40; y < kBeautyClipHeight / 2 - 20; y += 4) {
        for (int x = kBeautyClipWidth / 2 + 20; x < kBeautyClipWidth - 20; x += 4) {
            for (int c = 0; c < 3; ++c) {
                recolouring += std::abs(at(recoloured, x, y, c) - at(bare, x, y, c));
                smoothing += std::abs(at(beautified, x, y, c) - at(recoloured, x, y, c));
                ++count;
            }
        }
    }
    EXPECT_GT(recolouring / count, 4.0);
    EXPECT_LT(smoothing / count, 1.5);
    // On the skin the stripes are smoothed: neighbours differ less than with the colour steps alone.
    double stripesAfter = 0;
    double stripesBefore = 0;
    for (int y = 40; y < kBeautyClipHeight - 40; y += 8) {
        for (int x = 20; x < kBeautyClipWidth / 2 - 20; ++x) {
            stripesAfter += std::abs(at(beautified, x, y, 1) - at(beautified, x + 1, y, 1));
            stripesBefore += std::abs(at(recoloured, x, y, 1) - at(recoloured, x + 1, y, 1));
        }
    }
    EXPECT_LT(stripesAfter, 0.9 * stripesBefore);
}

} // namespace
