// A clip with the "Storyboard" effect exported through the bridge: the decoded frames show the
// description's scene (a red picture over the left half) over the clip.
#include "BridgeTesting.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "VxBoundedWait.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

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
    QTemporaryDir folder;
};

TEST_F(StoryboardEffectExportRoadTest, AnExportedClipShowsTheStoryboardsScene)
{
    ASSERT_TRUE(folder.isValid());
    QImage red(16, 16, QImage::Format_RGBA8888);
    red.fill(QColor(255, 0, 0, 255));
    ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("red.png"))));

    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    ASSERT_TRUE(timeline);
    CTNVideoTrack* track = timeline->appendVideoTrack();
    ASSERT_NE(track, nullptr);
    auto* clip = qobject_cast<CTNVideoClip*>(track->appendClip(clipPath()));
    ASSERT_NE(clip, nullptr);
    CTNVideoClipFilter* storyboard = clip->appendBuiltinFx(QStringLiteral("Storyboard"));
    ASSERT_NE(storyboard, nullptr);
    storyboard->setStringVal("Description String",
        QStringLiteral("<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><track source=\"red.png\" "
                       "width=\"640\" height=\"720\" centerX=\"-320\" clipDuration=\"100000\"/></storyboard>"));
    storyboard->setStringVal("Resource Dir", folder.path());

    CRecordingContextCallback callback;
    ASSERT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
    const QString output = folder.filePath(QStringLiteral("storyboard.mp4"));
    ASSERT_TRUE(bridge()->compileTimeline(timeline.data(), 0, timeline->getMaxOutPointExceptBackgroundTrack(), output,
        360, CVxSettingsMap(), kSoftwareEncoding));
    ASSERT_TRUE(VxPumpUntil([&] { return callback.compilesCompleted > 0; }));
    EXPECT_EQ(callback.lastCompletionCode, 0);
    bridge()->setStreamingContextCallback(nullptr);

    const QByteArray frame = firstFrame(output);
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

} // namespace
