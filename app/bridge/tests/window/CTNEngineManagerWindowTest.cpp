// The bridge as the main window uses it, on a display: the main timeline with a generated clip
// plays in a live window, a grab gives the clip's picture, the timeline exports to a file that
// ffprobe reads, a saved ratio becomes the main timeline at its size, and a bridge that goes leaves
// no timeline in the context.
#include "BridgeTesting.h"
#include "CTNTimeline.h"
#include "CVxLiveWindowWidget.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContext.h"
#include "LiveWindowTesting.h"

#include <QTemporaryDir>

namespace {

constexpr std::int32_t kPlayFlags = 32;

class CTNEngineManagerWindowTest : public BridgeTest {
protected:
    QTemporaryDir folder;
    CRecordingContextCallback callback;
};

TEST_F(CTNEngineManagerWindowTest, TheMainTimelinePlaysIsGrabbedExportedAndSwitched)
{
    ASSERT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
    const QSharedPointer<CTNTimeline> main = mainTimelineWithClip();
    ASSERT_TRUE(main);
    const std::int64_t length = main->getMaxOutPointExceptBackgroundTrack();
    ASSERT_EQ(length, kClipFrames * kFrameDuration);

    CVxLiveWindowWidget window;
    ASSERT_TRUE(bridge()->connectTimelineWithLiveWindow(main.data(), &window));
    // A missing window detaches nothing.
    EXPECT_FALSE(bridge()->connectTimelineWithLiveWindow(main.data(), nullptr));
    ASSERT_TRUE(VxShowLiveWindow(&window, QSize(640, 360)));

    // A start before the timeline plays from its beginning.
    ASSERT_TRUE(bridge()->playbackTimeline(main.data(), -5000, length, 0, 1, kPlayFlags));
    ASSERT_TRUE(VxPumpUntil([&] { return callback.playbackEnds == 1; }));
    // The window shows the timeline's last picture, scaled to its size.
    const auto showsTheClip
        = [](const QImage& image) { return showsQuarters(image.scaled(1280, 720, Qt::IgnoreAspectRatio)); };
    const QImage shown = VxGrabWindowUntil(&window, showsTheClip);
    VxSaveScreenshot(shown, "CTNEngineManagerWindowTest.played");
    EXPECT_TRUE(showsTheClip(shown));

    const QImage grabbed = bridge()->grabImageFromTimeline(main.data(), 5 * kFrameDuration, 1, 1, 0);
    std::string why;
    EXPECT_TRUE(showsQuarters(grabbed, &why)) << why;
    VxSaveScreenshot(grabbed, "CTNEngineManagerWindowTest.grabbed");

    const QString exported = folder.filePath(QStringLiteral("exported.mp4"));
    ASSERT_TRUE(bridge()->compileTimeline(main.data(), 0, length, exported, 360, CVxSettingsMap(), kSoftwareEncoding));
    ASSERT_TRUE(VxPumpUntil([&] { return callback.compilesCompleted == 1; }));
    EXPECT_EQ(callback.lastCompletionCode, 0);
    const QMap<QString, QString> probed = probeVideoFile(exported);
    EXPECT_EQ(probed.value(QStringLiteral("codec_name")), QStringLiteral("h264"));
    EXPECT_EQ(probed.value(QStringLiteral("width")), QStringLiteral("640"));
    EXPECT_EQ(probed.value(QStringLiteral("height")), QStringLiteral("360"));
    EXPECT_NEAR(probed.value(QStringLiteral("duration")).toDouble(), length / 1e6, 0.05);

    // The 9:16 version of the project, saved before, becomes the main timeline.
    savePortraitRatio(QStringLiteral("9v16"), SVxRational { 25, 1 }, length);
    bridge()->disconnectLiveWindow(&window);
    const QSharedPointer<CTNTimeline> switched = bridge()->switchRatioTimeline(QStringLiteral("9v16"));
    ASSERT_TRUE(switched);
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    switched->getVxsTimeline(&sdkTimeline);
    ASSERT_TRUE(sdkTimeline);
    EXPECT_EQ(sdkTimeline->videoSettings().width, 720u);
    EXPECT_EQ(sdkTimeline->videoSettings().height, 1280u);
    EXPECT_EQ(bridge()->getTimelineRatioType(false, false), 5);

    CTNEngineManager::destroyInstance();
    EXPECT_EQ(CVxStreamingContext::getInstance(), nullptr);
    EXPECT_FALSE(log.contains("timeline object(s) undestroyed"));
}

} // namespace
