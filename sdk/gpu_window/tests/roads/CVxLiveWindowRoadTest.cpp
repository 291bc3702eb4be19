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
#include <cmath>
#include <utility>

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

// Where a clip shows at the cut of a 3D transition, in fractions of the picture: its card seen as
// a trapezoid between two vertical edges, from the column left to the column right, each edge
// centred on the middle row and the given share of the picture's height tall.
struct SCutCard {
    double left;
    double leftHeight;
    double right;
    double rightHeight;

    // 1 well inside the card, -1 well outside, 0 within the margin (in pixels) of its edges.
    int side(int x, int y, int width, int height, double margin) const
    {
        const double u = (x + 0.5) / width;
        const double v = std::fabs((y + 0.5) / height - 0.5);
        const double mx = margin / width;
        const double my = margin / height;
        const double share = std::clamp((u - left) / (right - left), 0.0, 1.0);
        const double halfHeight = (leftHeight + (rightHeight - leftHeight) * share) / 2;
        if (u > left + mx && u < right - mx && v < halfHeight - my)
            return 1;
        return u < left - mx || u > right + mx || v > halfHeight + my ? -1 : 0;
    }
};

// The scenes' camera stands 2000 units in front of the plane z = 0, where it sees the 720 units of
// the scene's height and its width, width / height x 720 units; the cards are that size.
constexpr double kCameraDistance = 2000;

// "Swap" half way: each card moved aside by seven sixteenths of the scene's width and back 750 units.
std::pair<SCutCard, SCutCard> swapCut(double sceneWidth)
{
    const double scale = kCameraDistance / (kCameraDistance + 750);
    const double shift = std::floor(sceneWidth * 7 / 16) / sceneWidth * scale;
    const auto card = [&](double centre) { return SCutCard { centre - scale / 2, scale, centre + scale / 2, scale }; };
    return { card(0.5 - shift), card(0.5 + shift) };
}

// "Turning" half way: the box of the scene's width across, stepped back 700 units and turned by 45
// degrees, shows its front (outgoing) on the left and its side (incoming) on the right; their shared
// edge stands in the middle.
std::pair<SCutCard, SCutCard> turningCut(double sceneWidth)
{
    const double centre = 700 + sceneWidth / 2;
    const double edgeDistance = kCameraDistance + centre - sceneWidth * std::sqrt(0.5);
    const double outerDistance = kCameraDistance + centre;
    const double edgeHeight = kCameraDistance / edgeDistance;
    const double outerHeight = kCameraDistance / outerDistance;
    const double outer = sceneWidth * std::sqrt(0.5) * kCameraDistance / outerDistance / sceneWidth;
    return { { 0.5 - outer, outerHeight, 0.5, edgeHeight }, { 0.5, edgeHeight, 0.5 + outer, outerHeight } };
}

} // namespace

// "Turning" and "Swap" stood on at their cut in the monitor, on timelines of three aspects, each
// with clips of its own shape: each clip fills the card that the transition's scene puts it on, a
// portrait card on the portrait timeline, and nothing shows it outside.
TEST_F(CVxLiveWindowRoadTest, TheThreeDTransitionsShowEachClipOnItsCardAtTheirCutInEveryAspect)
{
    constexpr int kOutgoingLuma = 60;
    constexpr int kIncomingLuma = 200;
    const struct {
        const char* name;
        int width;
        int height;
    } aspects[] = { { "16 by 9", 320, 180 }, { "4 by 3", 320, 240 }, { "9 by 16", 180, 320 } };
    const struct {
        const char* name;
        std::pair<SCutCard, SCutCard> (*cut)(double sceneWidth);
    } transitions[] = { { "Turning", turningCut }, { "Swap", swapCut } };
    for (const auto& aspect : aspects) {
        SCOPED_TRACE(aspect.name);
        // Files of their own: the engine keeps what it read of a path.
        const std::string size = std::to_string(aspect.width) + "x" + std::to_string(aspect.height);
        const std::string outgoing = "out" + size + ".mp4";
        const std::string incoming = "in" + size + ".mp4";
        for (const auto& [clip, luma] : { std::pair { outgoing, kOutgoingLuma }, { incoming, kIncomingLuma } }) {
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
        for (const auto& transition : transitions) {
            SCOPED_TRACE(transition.name);
            timeline = makeTimeline(std::uint32_t(aspect.width), std::uint32_t(aspect.height));
            CVxRefPtr<CVxProjVideoTrack> track;
            ASSERT_GE(timeline->appendVideoTrack(&track), 0);
            ASSERT_GE(track->appendClip(folder.pathOf(outgoing)), 0);
            ASSERT_GE(track->appendClip(folder.pathOf(incoming)), 0);
            ASSERT_TRUE(track->setBuiltinTransition(0, CVxByteArray(transition.name)));
            CVxLiveWindowWidget window;
            ASSERT_TRUE(context->attachLiveWindow(timeline.get(), &window));
            ASSERT_TRUE(VxShowLiveWindow(&window, QSize(aspect.width, aspect.height)));
            // The cut: the default one-second transition's middle.
            constexpr std::int64_t kCut = 2000000;
            ASSERT_TRUE(context->seekTimeline(timeline.get(), kCut, 0, 16));
            const std::pair<SCutCard, SCutCard> cards = transition.cut(720.0 * aspect.width / aspect.height);
            const SCutCard& outgoingCard = cards.first;
            const SCutCard& incomingCard = cards.second;
            // Pixels that break the picture's shape: a clip missing inside its card, or showing
            // outside it. Where the cards overlap either may show.
            const auto misplaced = [&](const QImage& image) {
                int wrong = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        const int inOutgoing = outgoingCard.side(x, y, image.width(), image.height(), 2);
                        const int inIncoming = incomingCard.side(x, y, image.width(), image.height(), 2);
                        if (inOutgoing >= 0 && inIncoming >= 0)
                            continue;
                        const QRgb pixel = image.pixel(x, y);
                        const bool showsOutgoing = VxNearColor(pixel, screenGrey(kOutgoingLuma), 6);
                        const bool showsIncoming = VxNearColor(pixel, screenGrey(kIncomingLuma), 6);
                        wrong += (inOutgoing == 1 && !showsOutgoing) || (inOutgoing == -1 && showsOutgoing) ? 1 : 0;
                        wrong += (inIncoming == 1 && !showsIncoming) || (inIncoming == -1 && showsIncoming) ? 1 : 0;
                    }
                }
                return wrong;
            };
            const QImage shown = grabOf(
                &window, [&](const QImage& image) { return image.size() == window.size() && misplaced(image) == 0; },
                std::string(transition.name) + " " + aspect.name);
            ASSERT_EQ(shown.size(), QSize(aspect.width, aspect.height));
            EXPECT_EQ(misplaced(shown), 0) << "pixels off their cards; the screenshot shows them";
            context->removeTimeline(timeline.get());
            timeline.reset();
        }
    }
}
