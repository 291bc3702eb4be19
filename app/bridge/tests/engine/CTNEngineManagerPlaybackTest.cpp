// Playback, seeking and export through the bridge, with the values its callers pass; what needs a
// window on the screen is in the window tests.
#include "BridgeTesting.h"
#include "CTNTimeline.h"

#include <QTemporaryDir>

namespace {

class CTNEngineManagerPlaybackTest : public BridgeTest {
protected:
    // Exports the main timeline's content at the height and answers what ffprobe says of it.
    QMap<QString, QString> exportAtHeight(int height)
    {
        const QString output = folder.filePath(QStringLiteral("export-%1.mp4").arg(height));
        const int before = callback.compilesCompleted;
        CTNTimeline* main = bridge()->getMainTimeline().data();
        EXPECT_TRUE(bridge()->compileTimeline(
            main, 0, main->getMaxOutPointExceptBackgroundTrack(), output, height, CVxSettingsMap(), kSoftwareEncoding));
        EXPECT_TRUE(VxPumpUntil([&] { return callback.compilesCompleted > before; }));
        EXPECT_EQ(callback.lastCompletionCode, 0);
        return probeVideoFile(output);
    }

    QTemporaryDir folder;
    CRecordingContextCallback callback;
};

TEST_F(CTNEngineManagerPlaybackTest, EachExportHasTheHeightItWasGiven)
{
    ASSERT_TRUE(mainTimelineWithClip());
    ASSERT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
    const QMap<QString, QString> tall = exportAtHeight(360);
    EXPECT_EQ(tall.value(QStringLiteral("height")), QStringLiteral("360"));
    EXPECT_EQ(tall.value(QStringLiteral("width")), QStringLiteral("640"));
    EXPECT_EQ(tall.value(QStringLiteral("codec_name")), QStringLiteral("h264"));
    EXPECT_NEAR(tall.value(QStringLiteral("duration")).toDouble(), kClipFrames * kFrameDuration / 1e6, 0.05);
    const QMap<QString, QString> small = exportAtHeight(288);
    EXPECT_EQ(small.value(QStringLiteral("height")), QStringLiteral("288"));
    EXPECT_EQ(small.value(QStringLiteral("width")), QStringLiteral("512"));
}

TEST_F(CTNEngineManagerPlaybackTest, WithoutATimelineOrWindowNothingStarts)
{
    const QSharedPointer<CTNTimeline> main = mainTimelineWithClip();
    ASSERT_TRUE(main);
    EXPECT_EQ(bridge()->getStreamingEngineState(), 0);
    bridge()->stop(0);
    // No live window shows the timeline.
    EXPECT_FALSE(bridge()->playbackTimeline(main.data(), 0, -1, 0, 1, 32));
    EXPECT_FALSE(bridge()->playbackTimeline(nullptr, 0, -1, 0, 1, 32));
    EXPECT_FALSE(bridge()->seekTimeline(nullptr, 0, 0, 16));
    EXPECT_FALSE(bridge()->compileTimeline(
        nullptr, 0, 1, folder.filePath(QStringLiteral("x.mp4")), 360, CVxSettingsMap(), kSoftwareEncoding));
    EXPECT_FALSE(bridge()->connectTimelineWithLiveWindow(main.data(), nullptr));
    EXPECT_EQ(bridge()->getTimelineCurrentPos(nullptr), 0);
    EXPECT_TRUE(log.contains("[CTNEngineManager::getTimelineCurrentPos]:streamingContext is null"));
    EXPECT_EQ(bridge()->getTimelineCurrentPos(main.data()), 0);
}

} // namespace
