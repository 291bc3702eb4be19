// A 1280x720 clip of saturated colours, many outside what RGBA8 holds under its BT.709 matrix,
// alone on a 1280x720 timeline and compiled through the streaming context's real components: the
// export keeps every plane of the decoded source but for the encoder's loss (the way back through
// RGBA8 leaves V near 31 dB; melt's export of the same clip keeps about 37 dB). A caption of the
// clip, which draws into the clip's own frame, is exported with it.
#include "CVxProjClipCaption.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "RoadTesting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kClipWidth = 1280;
constexpr int kClipHeight = 720;
constexpr int kFrames = 10;

// Every frame of a file as raw YUV420P bytes, decoded by the ffmpeg command (out of process keeps
// the test quick under the sanitizers).
std::string yuvFramesOf(const std::string& path)
{
    const std::string raw = path + ".yuv";
    if (!RunFFmpeg({ "-i", path, "-f", "rawvideo", "-pix_fmt", "yuv420p", raw }))
        return {};
    std::string bytes = FileBytes(raw);
    std::remove(raw.c_str());
    return bytes;
}

struct SPlanePsnr {
    double y = 0, u = 0, v = 0;
};

// Of b against a, each plane over all frames; 0 for a plane whose sizes differ.
SPlanePsnr planePsnr(const std::string& a, const std::string& b)
{
    const std::size_t luma = std::size_t(kClipWidth) * kClipHeight;
    const std::size_t chroma = luma / 4;
    const std::size_t frame = luma + 2 * chroma;
    if (a.size() != b.size() || a.empty() || a.size() % frame != 0)
        return {};
    double squares[3] = {};
    for (std::size_t at = 0; at < a.size(); ++at) {
        const std::size_t offset = at % frame;
        const int plane = offset < luma ? 0 : offset < luma + chroma ? 1 : 2;
        const double d = double(std::uint8_t(a[at])) - double(std::uint8_t(b[at]));
        squares[plane] += d * d;
    }
    const double frames = double(a.size() / frame);
    const auto psnr = [&](double sum, std::size_t samples) {
        const double mse = sum / (frames * double(samples));
        return mse <= 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
    };
    return { psnr(squares[0], luma), psnr(squares[1], chroma), psnr(squares[2], chroma) };
}

// Luma samples of b that differ from a's by more than a coding error.
std::size_t changedLumaSamples(const std::string& a, const std::string& b)
{
    const std::size_t luma = std::size_t(kClipWidth) * kClipHeight;
    const std::size_t frame = luma * 3 / 2;
    std::size_t changed = 0;
    for (std::size_t at = 0; at < a.size() && at < b.size(); ++at) {
        if (at % frame < luma && std::abs(int(std::uint8_t(a[at])) - int(std::uint8_t(b[at]))) > 48)
            ++changed;
    }
    return changed;
}

class CVxSameSizeClipRoadTest : public RealContextTest {
protected:
    void SetUp() override
    {
        fontApplication = MakeFontApplication(environment);
        RealContextTest::SetUp();
        // The bars and ramps of testsrc2, made for BT.601 and tagged BT.709 as many files are.
        const std::string source = folder.bytesOf("bars.mp4");
        ASSERT_TRUE(RunFFmpeg({ "-f", "lavfi", "-i", "testsrc2=s=1280x720:r=25:d=" + std::to_string(kFrames / 25.0),
            "-c:v", "libx264", "-preset", "ultrafast", "-crf", "10", "-pix_fmt", "yuv420p", "-colorspace", "bt709",
            "-color_primaries", "bt709", "-color_trc", "bt709", "-color_range", "tv", source }));
        sourceFrames = yuvFramesOf(source);
        ASSERT_EQ(sourceFrames.size(), std::size_t(kFrames) * kClipWidth * kClipHeight * 3 / 2);
        SVxProjVideoSettings video;
        video.width = kClipWidth;
        video.height = kClipHeight;
        timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
        ASSERT_TRUE(timeline);
        CVxRefPtr<CVxProjVideoTrack> track;
        ASSERT_GE(timeline->appendVideoTrack(&track), 0);
        ASSERT_GE(track->appendClip(folder.pathOf("bars.mp4")), 0);
    }
    void TearDown() override
    {
        if (timeline)
            context->removeTimeline(timeline.get());
        timeline.reset();
        RealContextTest::TearDown();
        fontApplication.reset();
    }

    // The decoded frames of the timeline compiled at libx264's own quality (crf 23, melt's too).
    std::string exportedFrames()
    {
        const std::string output = folder.bytesOf("exported.mp4");
        CVxSettingsMap settings;
        settings.emplace(CVxString::fromLatin1("software-encoder-crf"), CVxVariant(23));
        if (!context->compileTimeline(timeline.get(), 0, timeline->getDuration(), CVxString::fromUtf8(output.c_str()),
                256, 1, 1.0f, settings, 0))
            return {};
        const std::string completion = awaitCompileCompletion();
        EXPECT_NE(completion.find(" 0 '"), std::string::npos) << completion;
        return yuvFramesOf(output);
    }

    // The export's last frame as "CVxSameSizeClipRoadTest-<name>.png" under the build folder's
    // screenshots/ for a reviewer.
    void saveLastFrameForReview(const std::string& name)
    {
        const QString screenshots = QStringLiteral(TARNELO_SCREENSHOT_DIR);
        QDir().mkpath(screenshots);
        const std::string png = (screenshots + "/CVxSameSizeClipRoadTest-").toStdString() + name + ".png";
        EXPECT_TRUE(RunFFmpeg({ "-i", folder.bytesOf("exported.mp4"), "-vf",
            "select=eq(n\\," + std::to_string(kFrames - 1) + ")", "-frames:v", "1", png }));
    }

    std::unique_ptr<QGuiApplication> fontApplication;
    std::string sourceFrames;
    CVxRefPtr<CVxProjTimeline> timeline;
};

TEST_F(CVxSameSizeClipRoadTest, ALoneClipOfTheTimelinesSizeKeepsEveryPlane)
{
    const std::string exported = exportedFrames();
    ASSERT_EQ(exported.size(), sourceFrames.size());
    const SPlanePsnr psnr = planePsnr(sourceFrames, exported);
    std::printf("[ same size ] Y %.1f dB, U %.1f dB, V %.1f dB\n", psnr.y, psnr.u, psnr.v);
    EXPECT_GT(psnr.y, 41.0);
    EXPECT_GT(psnr.u, 41.0);
    EXPECT_GT(psnr.v, 41.0);
    saveLastFrameForReview("alone");
}

TEST_F(CVxSameSizeClipRoadTest, ACaptionOfTheClipIsExportedWithIt)
{
    auto* clip = static_cast<CVxProjVideoClip*>(timeline->getVideoTrackByIndex(0)->getClipByIndex(0));
    CVxRefPtr<CVxProjClipCaption> caption;
    ASSERT_TRUE(clip->addCaption(CVxString("TARNELO"), 0, timeline->getDuration(), false, CVxString(), &caption));
    const std::string exported = exportedFrames();
    ASSERT_EQ(exported.size(), sourceFrames.size());
    // The letters, once faded in, in each of the later frames.
    const std::size_t frame = std::size_t(kClipWidth) * kClipHeight * 3 / 2;
    for (int i = kFrames / 2; i < kFrames; ++i) {
        EXPECT_GT(changedLumaSamples(sourceFrames.substr(i * frame, frame), exported.substr(i * frame, frame)), 2000u)
            << "frame " << i;
    }
    saveLastFrameForReview("caption");
}

} // namespace
