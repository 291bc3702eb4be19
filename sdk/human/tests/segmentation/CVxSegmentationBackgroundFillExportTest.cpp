// A clip with "Segmentation Background Fill" (a colour) exported through the streaming context's
// real engine, over a scripted person mask: an ellipse left of the middle. The decoded frames are
// the colour around the person and the clip on it, against a CPU reference of the mask over the
// decoded clip; only the band that the mask's smoothing softens is left out.
#include "CEnvironmentGuard.h"
#include "CTemporaryFolder.h"
#include "CVxAppFxInstance.h"
#include "CVxHumanDetectorManager.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "IVxStreamingContextCallback.h"
#include "VxBoundedWait.h"
#include "VxHumanDetectionRegistration.h"
#include "VxScriptedDetectionCore.h"
#include "VxTestMedia.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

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

// Every frame of the file as RGB24 rows, as the ffmpeg command decodes them; empty when it cannot.
std::vector<QImage> fillDecodedFrames(const CVxString& path)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        ADD_FAILURE() << "ffmpeg is missing: scripts/install-deps installs the Debian package ffmpeg";
        return {};
    }
    QProcess process;
    process.start(ffmpeg,
        { "-v", "error", "-i", path.toQString(), "-f", "rawvideo", "-pix_fmt", "rgb24", "-" });
    if (!process.waitForFinished(kBoundedWaitMs) || process.exitCode() != 0) {
        ADD_FAILURE() << "ffmpeg could not decode " << path.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    const QByteArray bytes = process.readAllStandardOutput();
    const int frameBytes = kFillExportWidth * kFillExportHeight * 3;
    std::vector<QImage> frames;
    for (int at = 0; at + frameBytes <= bytes.size(); at += frameBytes)
        frames.push_back(QImage(reinterpret_cast<const uchar*>(bytes.constData() + at), kFillExportWidth,
            kFillExportHeight, kFillExportWidth * 3, QImage::Format_RGB888)
                             .copy());
    return frames;
}

// The mean of |a - b| over the channels of the pixels that the test picks; 255 for none.
template <typename Pick> double fillDifference(const QImage& a, const QImage& b, Pick pick)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!pick(x, y))
                continue;
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            count += 3;
        }
    return count ? sum / count : 255;
}

// Keeps the export's completion code; -1 until it comes.
class CFillCompileWaiter final : public CVxDummyStreamingContextCallback {
public:
    void onCompileCompleted(CVxProjTimeline*, bool, std::int32_t code, const CVxString&, std::int32_t) override
    {
        completion = code;
    }

    std::int32_t completion = -1;
};

class CVxSegmentationBackgroundFillExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        environment.set("VX_AUDIO_OUTPUT", "null");
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "sdk_human_tests";
            static char* argv[] = { name, nullptr };
            application = std::make_unique<QCoreApplication>(argc, argv);
        }
        scope.core.paintedMask = fillPersonMask();
        scope.core.paintedMaskWidth = kFillMaskWidth;
        ASSERT_TRUE(registerHumanDetectionModel(true, folder.makeFile("face.model", "face"), "", 43, nullptr));
        ASSERT_TRUE(addHumanDetectionModel(true, folder.makeFile("seg.model", "segmentation"), "", 256, nullptr));
        STestVideoSpec recipe;
        recipe.width = kFillExportWidth;
        recipe.height = kFillExportHeight;
        recipe.frameCount = kFillExportFrames;
        recipe.paint = paintFillClip;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("clip.mp4"), recipe));
        context = VxInitStreamingContext(nullptr, 0);
        ASSERT_NE(context, nullptr);
    }
    void TearDown() override
    {
        if (context) {
            context->setStreamingContextCallback(nullptr);
            CVxStreamingContext::destroyInstance();
        }
        closeHumanDetection(true);
        application.reset();
    }

    // The clip on a timeline of its own, with the fill in the colour when asked, exported under the
    // name; the decoded frames, none when the export failed.
    std::vector<QImage> exportClip(const char* name, bool withFill)
    {
        SVxProjVideoSettings video;
        video.width = kFillExportWidth;
        video.height = kFillExportHeight;
        const CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
        CVxRefPtr<CVxProjVideoTrack> track;
        if (!timeline || timeline->appendVideoTrack(&track) < 0 || track->appendClip(folder.pathOf("clip.mp4")) < 0) {
            ADD_FAILURE() << "no timeline with the clip";
            return {};
        }
        auto* clip = static_cast<CVxProjVideoClip*>(track->getClipByIndex(0));
        CVxRefPtr<CVxProjVideoFx> fill;
        if (withFill && !clip->appendBuiltinFx(CVxByteArray("Segmentation Background Fill"), &fill)) {
            ADD_FAILURE() << "no fill on the clip";
            return {};
        }
        const float colour[4] = { kFillColour[0] / 255.0f, kFillColour[1] / 255.0f, kFillColour[2] / 255.0f, 1.0f };
        if (fill)
            fill->effectInstance()->setColorParam("Background Color", colour);
        CFillCompileWaiter waiter;
        context->setStreamingContextCallback(&waiter);
        const CVxString path = folder.pathOf(name);
        const bool started
            = context->compileTimeline(timeline.get(), 0, timeline->getDuration(), path, 256, 1, 1.0f, {}, 0);
        QElapsedTimer waited;
        waited.start();
        while (started && waiter.completion < 0 && waited.elapsed() < VxExportWaitMs(timeline->getDuration()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        context->setStreamingContextCallback(nullptr);
        context->removeTimeline(timeline.get());
        EXPECT_TRUE(started);
        EXPECT_EQ(waiter.completion, 0);
        return started && waiter.completion == 0 ? fillDecodedFrames(path) : std::vector<QImage>();
    }

    CEnvironmentGuard environment;
    std::unique_ptr<QCoreApplication> application;
    SVxScriptedCoreScope scope;
    CTemporaryFolder folder;
    CVxStreamingContext* context = nullptr;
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
    EXPECT_LT(fillDifference(frame, reference, person), 5.0);
    EXPECT_LT(fillDifference(frame, reference, around), 3.0);
    EXPECT_GT(fillDifference(frame, clip, around), 30.0);

    const QString screenshots = QStringLiteral(TARNELO_SCREENSHOT_DIR);
    QDir().mkpath(screenshots);
    EXPECT_TRUE(frame.save(screenshots + "/CVxSegmentationBackgroundFillExportTest-exported.png"));
}
