// Generated clips played by the streaming context's real engine into a live window on the X
// server: the window shows the clip's last picture, as a user would see it, in the colours the
// ffmpeg command decodes and the export writes.
#include "CEnvironmentGuard.h"
#include "CTemporaryFolder.h"
#include "CTestLiveWindowWidget.h"
#include "CVxLiveWindowWidget.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingEngine.h"
#include "IVxStreamingContextCallback.h"
#include "LiveWindowTesting.h"
#include "VxTestMedia.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

constexpr std::int32_t kPlaybackWithoutSound = 0x10000;
// Frames go to the window as they come, without the output stage's pacing.
constexpr std::int32_t kPlaybackUnpaced = 0x1;
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// The grey a video level shows as on the screen.
QColor screenGrey(int luma)
{
    const int level = VxTestFullRangeLevel(luma);
    return QColor(level, level, level);
}

// The colour bars of television test cards, one eighth of the width each.
const QColor kBars[8] = { QColor(255, 255, 255), QColor(255, 255, 0), QColor(0, 255, 255), QColor(0, 255, 0),
    QColor(255, 0, 255), QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 0, 0) };

QPoint barCentre(int bar)
{
    return { (2 * bar + 1) * kWidth / 16, kHeight / 2 };
}

// Runs the ffmpeg command, keeping its standard output when asked; false, after a failure, when it
// fails.
bool runFfmpeg(const QStringList& arguments, QByteArray* output = nullptr)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        ADD_FAILURE() << "ffmpeg is missing: scripts/install-deps installs the Debian package ffmpeg";
        return false;
    }
    QProcess process;
    process.start(ffmpeg, QStringList { "-v", "error", "-y" } + arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "ffmpeg " << arguments.join(' ').toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// The first picture of the file in RGB, as the ffmpeg command decodes it; null when it cannot.
QImage ffmpegPicture(const CVxString& path)
{
    QByteArray rgb;
    if (!runFfmpeg({ "-i", path.toQString(), "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-" }, &rgb)
        || rgb.size() != kWidth * kHeight * 3)
        return {};
    return QImage(reinterpret_cast<const uchar*>(rgb.constData()), kWidth, kHeight, kWidth * 3, QImage::Format_RGB888)
        .copy();
}

// Counts the ends of playback the context tells of.
class CPlaybackEndCounter final : public CVxDummyStreamingContextCallback {
public:
    void onPlaybackEOF(CVxProjTimeline*) override { ++ends; }

    int ends = 0;
};

// Keeps the export's completion code; -1 until it comes.
class CCompileWaiter final : public CVxDummyStreamingContextCallback {
public:
    void onCompileCompleted(CVxProjTimeline*, bool, std::int32_t code, const CVxString&, std::int32_t) override
    {
        completion = code;
    }

    std::int32_t completion = -1;
};

class CVxLiveWindowRoadTest : public LiveWindowTest {
protected:
    void SetUp() override
    {
        environment.set("VX_AUDIO_OUTPUT", "null");
        LiveWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        makeContext();
        ASSERT_TRUE(context->EnsureStreamingEngine());
    }
    void TearDown() override
    {
        if (context) {
            context->stop(0);
            context->setStreamingContextCallback(nullptr);
        }
        LiveWindowTest::TearDown();
    }

    // Twelve frames of the quarters as "quarters.mp4", with a sound track when asked.
    bool writeQuarters(bool withAudio)
    {
        STestVideoSpec recipe;
        recipe.width = kWidth;
        recipe.height = kHeight;
        recipe.frameCount = 12;
        recipe.withAudio = withAudio;
        recipe.paint = VxPaintTestQuarters;
        return VxWriteTestVideo(folder.bytesOf("quarters.mp4"), recipe);
    }
    // A timeline of the clip alone, shown in the window (the test's own widget unless another is
    // given).
    void showClip(const CVxString& clip, QWidget* window = nullptr)
    {
        window = window ? window : &widget;
        timeline = makeTimeline(kWidth, kHeight);
        CVxRefPtr<CVxProjVideoTrack> track;
        ASSERT_GE(timeline->appendVideoTrack(&track), 0);
        ASSERT_GE(track->appendClip(clip), 0);
        ASSERT_TRUE(context->attachLiveWindow(timeline.get(), window));
        ASSERT_TRUE(VxShowLiveWindow(window, QSize(kWidth, kHeight)));
    }
    // Plays the timeline to its last frame of twelve and waits until the window has painted it.
    void playToTheEnd()
    {
        ASSERT_TRUE(context->playbackTimeline(timeline.get(), 0, -1, 0, 0, kPlaybackWithoutSound));
        constexpr std::int64_t kLastFrame = 11 * 40000;
        ASSERT_TRUE(VxPumpUntil([&] { return widget.streamTime() == kLastFrame && widget.liveWindowState().painted; }))
            << "the window reached " << widget.streamTime();
        EXPECT_GT(widget.framesShown(), 1);
    }
    QImage grab(const std::function<bool(const QImage&)>& check) { return grabOf(&widget, check, {}); }
    // The window's pixels once they pass the check, kept as a screenshot under the test's name,
    // followed by the suffix when there is one.
    static QImage grabOf(QWidget* window, const std::function<bool(const QImage&)>& check, const std::string& suffix)
    {
        const QImage grabbed = VxGrabWindowUntil(window, check);
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        VxSaveScreenshot(
            grabbed, std::string(test->test_suite_name()) + "." + test->name() + (suffix.empty() ? "" : " " + suffix));
        return grabbed;
    }

    CEnvironmentGuard environment;
    CTemporaryFolder folder;
    CTestLiveWindowWidget widget;
    CVxRefPtr<CVxProjTimeline> timeline;
};

TEST_F(CVxLiveWindowRoadTest, APlayedTimelineEndsWithItsLastPictureInTheWindow)
{
    ASSERT_TRUE(writeQuarters(false));
    showClip(folder.pathOf("quarters.mp4"));
    ASSERT_NO_FATAL_FAILURE(playToTheEnd());

    const QPoint centres[4] = { { kWidth / 4, kHeight / 4 }, { 3 * kWidth / 4, kHeight / 4 },
        { kWidth / 4, 3 * kHeight / 4 }, { 3 * kWidth / 4, 3 * kHeight / 4 } };
    const auto showsQuarters = [&](const QImage& image) {
        for (int q = 0; q < 4; ++q) {
            if (!VxNearColor(image.pixel(centres[q]), screenGrey(kTestQuarterLuma[q]), 4))
                return false;
        }
        return true;
    };
    const QImage grabbed = grab(showsQuarters);
    ASSERT_EQ(grabbed.size(), QSize(kWidth, kHeight));
    for (int q = 0; q < 4; ++q) {
        const QRgb actual = grabbed.pixel(centres[q]);
        EXPECT_TRUE(VxNearColor(actual, screenGrey(kTestQuarterLuma[q]), 4))
            << "quarter " << q << ": " << VxColorText(actual) << ", expected "
            << VxColorText(screenGrey(kTestQuarterLuma[q]).rgb());
    }
}

// The SDK's own widget, played into paced and unpaced, with sound or without: each playback ends on
// the clip's last picture, and the context tells of the end with the engine stopped.
TEST_F(CVxLiveWindowRoadTest, EveryPlaybackIntoTheSdkWindowEndsOnTheLastPictureAndTellsOfIt)
{
    ASSERT_TRUE(writeQuarters(true));
    CVxLiveWindowWidget window;
    ASSERT_NO_FATAL_FAILURE(showClip(folder.pathOf("quarters.mp4"), &window));

    const QPoint bottomRight(3 * kWidth / 4, 3 * kHeight / 4);
    const QColor lastQuarter = screenGrey(kTestQuarterLuma[3]);
    const struct {
        const char* name;
        std::int32_t flags;
    } modes[] = {
        { "paced", kPlaybackWithoutSound },
        { "unpaced", kPlaybackUnpaced | kPlaybackWithoutSound },
        { "unpaced with sound", kPlaybackUnpaced },
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        window.clearVideoFrame();
        CPlaybackEndCounter endCounter;
        context->setStreamingContextCallback(&endCounter);
        ASSERT_TRUE(context->playbackTimeline(timeline.get(), 0, -1, 0, 0, mode.flags));
        const bool ended = VxPumpUntil([&] { return endCounter.ends > 0; });
        context->setStreamingContextCallback(nullptr);
        ASSERT_TRUE(ended) << "no end of playback; the window shows " << window.shownStreamTime();
        EXPECT_EQ(context->streamingEngine()->getState(), CVxStreamingEngine::VxStateStopped);
        ASSERT_TRUE(VxPumpUntil([&] { return window.shownStreamTime() == 11 * 40000; }))
            << "the window shows " << window.shownStreamTime();
        const QImage shown = grabOf(
            &window, [&](const QImage& image) { return VxNearColor(image.pixel(bottomRight), lastQuarter, 4); },
            mode.name);
        EXPECT_TRUE(VxNearColor(shown.pixel(bottomRight), lastQuarter, 4)) << VxColorText(shown.pixel(bottomRight));
    }
}

// Colour bars made as users make them, RGB through the ffmpeg command into an untagged H.264 clip:
// the window, the ffmpeg command's decode of the clip and that of the exported file agree.
TEST_F(CVxLiveWindowRoadTest, ThePreviewShowsTheColoursTheClipAndTheExportDecodeTo)
{
    QImage bars(kWidth, kHeight, QImage::Format_RGB888);
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y < kHeight; ++y)
            bars.setPixelColor(x, y, kBars[x * 8 / kWidth]);
    }
    ASSERT_TRUE(bars.save(folder.pathOf("bars.png").toQString()));
    ASSERT_TRUE(runFfmpeg({ "-loop", "1", "-framerate", "25", "-i", folder.pathOf("bars.png").toQString(), "-frames:v",
        "12", "-c:v", "libx264", "-pix_fmt", "yuv420p", folder.pathOf("bars.mp4").toQString() }));
    const QImage decoded = ffmpegPicture(folder.pathOf("bars.mp4"));
    ASSERT_FALSE(decoded.isNull());

    showClip(folder.pathOf("bars.mp4"));
    ASSERT_NO_FATAL_FAILURE(playToTheEnd());
    const auto showsDecoded = [&](const QImage& image) {
        for (int bar = 0; bar < 8; ++bar) {
            if (!VxNearColor(image.pixel(barCentre(bar)), decoded.pixelColor(barCentre(bar)), 6))
                return false;
        }
        return true;
    };
    const QImage shown = grab(showsDecoded);
    context->stop(0);

    CCompileWaiter waiter;
    context->setStreamingContextCallback(&waiter);
    const CVxString exported = folder.pathOf("exported.mp4");
    ASSERT_TRUE(context->compileTimeline(timeline.get(), 0, 12 * 40000, exported, 256, 1, 1.0f, {}, 0));
    ASSERT_TRUE(VxPumpUntil([&] { return waiter.completion >= 0; }));
    EXPECT_EQ(waiter.completion, 0);
    const QImage written = ffmpegPicture(exported);
    ASSERT_FALSE(written.isNull());

    for (int bar = 0; bar < 8; ++bar) {
        SCOPED_TRACE(bar);
        const QRgb expected = decoded.pixel(barCentre(bar));
        // Near the pure colour first, so that a wrong decode by the ffmpeg command shows too.
        EXPECT_TRUE(VxNearColor(expected, kBars[bar], 6)) << "ffmpeg decoded " << VxColorText(expected);
        EXPECT_TRUE(VxNearColor(shown.pixel(barCentre(bar)), QColor(expected), 6))
            << "the window shows " << VxColorText(shown.pixel(barCentre(bar))) << " for " << VxColorText(expected);
        EXPECT_TRUE(VxNearColor(written.pixel(barCentre(bar)), QColor(expected), 8))
            << "the export holds " << VxColorText(written.pixel(barCentre(bar))) << " for " << VxColorText(expected);
    }
}

// Played, sought and exported through the SDK's widget, the frames that pass the window leave no
// GL error and no second fence on a texture in any of the engine's contexts.
TEST_F(CVxLiveWindowRoadTest, APlayASeekAndAnExportThroughTheSdkWindowLogNoGlFault)
{
    VxSetLogToFile(true);
    ASSERT_TRUE(writeQuarters(false));
    CVxLiveWindowWidget window;
    ASSERT_NO_FATAL_FAILURE(showClip(folder.pathOf("quarters.mp4"), &window));

    CPlaybackEndCounter endCounter;
    context->setStreamingContextCallback(&endCounter);
    ASSERT_TRUE(context->playbackTimeline(timeline.get(), 0, -1, 0, 0, kPlaybackWithoutSound));
    const bool ended = VxPumpUntil([&] { return endCounter.ends > 0; });
    context->setStreamingContextCallback(nullptr);
    ASSERT_TRUE(ended) << "no end of playback; the window shows " << window.shownStreamTime();
    constexpr std::int64_t kSoughtFrame = 5 * 40000;
    ASSERT_TRUE(context->seekTimeline(timeline.get(), kSoughtFrame, 0, 0));
    ASSERT_TRUE(VxPumpUntil([&] { return window.shownStreamTime() == kSoughtFrame; }))
        << "the window shows " << window.shownStreamTime();

    CCompileWaiter waiter;
    context->setStreamingContextCallback(&waiter);
    ASSERT_TRUE(
        context->compileTimeline(timeline.get(), 0, 12 * 40000, folder.pathOf("exported.mp4"), 256, 1, 1.0f, {}, 0));
    ASSERT_TRUE(VxPumpUntil([&] { return waiter.completion >= 0; }));
    EXPECT_EQ(waiter.completion, 0);
    context->setStreamingContextCallback(nullptr);
    window.clearVideoFrame();

    std::vector<std::string> faults;
    for (const std::string& record : fileRecordsSoFar()) {
        if (record.find("Flushed GL error") != std::string::npos
            || record.find("You can't attach a sync object") != std::string::npos)
            faults.push_back(record);
    }
    EXPECT_TRUE(faults.empty()) << faults.front();
}

} // namespace

// "Turning" and "Swap" stood on at their cut in the monitor, on timelines of three aspects: the
// window shows both clips, as the middle of each transition has them, and not one of them alone.
TEST_F(CVxLiveWindowRoadTest, TheThreeDTransitionsShowBothClipsAtTheirCutInEveryAspect)
{
    constexpr int kOutgoingLuma = 60;
    constexpr int kIncomingLuma = 200;
    const struct {
        const char* name;
        int width;
        int height;
    } aspects[] = { { "16 by 9", 320, 180 }, { "4 by 3", 320, 240 }, { "9 by 16", 180, 320 } };
    for (const auto& aspect : aspects) {
        SCOPED_TRACE(aspect.name);
        for (const auto& [clip, luma] : { std::pair { "out.mp4", kOutgoingLuma }, { "in.mp4", kIncomingLuma } }) {
            STestVideoSpec recipe;
            recipe.width = aspect.width;
            recipe.height = aspect.height;
            recipe.frameCount = 50;
            recipe.paint = [luma = luma](AVFrame* picture, int) {
                for (int y = 0; y < picture->height; ++y)
                    std::fill_n(picture->data[0] + y * picture->linesize[0], picture->width, std::uint8_t(luma));
            };
            ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf(clip), recipe));
        }
        for (const char* transition : { "Turning", "Swap" }) {
            SCOPED_TRACE(transition);
            timeline = makeTimeline(std::uint32_t(aspect.width), std::uint32_t(aspect.height));
            CVxRefPtr<CVxProjVideoTrack> track;
            ASSERT_GE(timeline->appendVideoTrack(&track), 0);
            ASSERT_GE(track->appendClip(folder.pathOf("out.mp4")), 0);
            ASSERT_GE(track->appendClip(folder.pathOf("in.mp4")), 0);
            ASSERT_TRUE(track->setBuiltinTransition(0, CVxByteArray(transition)));
            CVxLiveWindowWidget window;
            ASSERT_TRUE(context->attachLiveWindow(timeline.get(), &window));
            ASSERT_TRUE(VxShowLiveWindow(&window, QSize(aspect.width, aspect.height)));
            // The cut: the default one-second transition's middle.
            constexpr std::int64_t kCut = 2000000;
            ASSERT_TRUE(context->seekTimeline(timeline.get(), kCut, 0, 16));
            const auto share = [](const QImage& image, int luma) {
                int near = 0;
                for (int y = 0; y < image.height(); y += 2)
                    for (int x = 0; x < image.width(); x += 2)
                        near += VxNearColor(image.pixel(x, y), screenGrey(luma), 6) ? 1 : 0;
                return double(near) / double((image.height() / 2) * (image.width() / 2));
            };
            const auto showsBoth = [&](const QImage& image) {
                return share(image, kOutgoingLuma) > 0.1 && share(image, kIncomingLuma) > 0.1;
            };
            const QImage shown = grabOf(&window, showsBoth, std::string(transition) + " " + aspect.name);
            EXPECT_GT(share(shown, kOutgoingLuma), 0.1) << "the outgoing clip";
            EXPECT_GT(share(shown, kIncomingLuma), 0.1) << "the incoming clip";
            context->removeTimeline(timeline.get());
            timeline.reset();
        }
    }
}
