// Clips with effects exported through the bridge: with "Storyboard" the decoded frames show the
// description's scene (a red picture over the left half) over the clip; with "Beauty", which has no
// effect to draw with yet, they show the clip as it is without it.
#include "BridgeTesting.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "VxBoundedWait.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

constexpr int kDecodedWidth = 160;
constexpr int kDecodedHeight = 90;

// The first frame of the export as RGB bytes of 160 x 90.
QByteArray firstFrame(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-frames:v"),
            QStringLiteral("1"), QStringLiteral("-vf"), QStringLiteral("scale=160:90"), QStringLiteral("-f"),
            QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"), QStringLiteral("-") });
    if (!ffmpeg.waitForFinished(kBoundedWaitMs) || ffmpeg.exitCode() != 0)
        return QByteArray();
    return ffmpeg.readAllStandardOutput();
}

class StoryboardEffectExportRoadTest : public BridgeTest {
protected:
    void TearDown() override
    {
        timeline.reset();
        BridgeTest::TearDown();
    }
    // The clip on a video track of the main timeline; null when it cannot be made.
    CTNVideoClip* mainTimelineClip()
    {
        timeline = bridge()->createMainTimeline(true);
        CTNVideoTrack* track = timeline ? timeline->appendVideoTrack() : nullptr;
        return track ? qobject_cast<CTNVideoClip*>(track->appendClip(clipPath())) : nullptr;
    }
    // Exports the timeline at 360 lines into the folder; its first frame, empty when it failed.
    QByteArray exportedFirstFrame(CTNTimeline* timeline, const QString& name)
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
        return firstFrame(output);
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

TEST_F(StoryboardEffectExportRoadTest, AnExportedClipWithBeautyShowsTheClipAsWithoutIt)
{
    ASSERT_TRUE(folder.isValid());
    CTNVideoClip* clip = mainTimelineClip();
    ASSERT_NE(clip, nullptr);
    const QByteArray bare = exportedFirstFrame(timeline.data(), QStringLiteral("bare.mp4"));
    ASSERT_NE(clip->appendBuiltinFx(QStringLiteral("Beauty")), nullptr);
    const QByteArray beauty = exportedFirstFrame(timeline.data(), QStringLiteral("beauty.mp4"));
    ASSERT_EQ(bare.size(), kDecodedWidth * kDecodedHeight * 3);
    ASSERT_EQ(beauty.size(), bare.size());
    double difference = 0;
    double level = 0;
    for (int i = 0; i < bare.size(); ++i) {
        difference += std::abs(int(std::uint8_t(beauty[i])) - int(std::uint8_t(bare[i])));
        level += std::uint8_t(beauty[i]);
    }
    EXPECT_LT(difference / bare.size(), 2.0);
    EXPECT_GT(level / bare.size(), 40.0);
}

} // namespace
