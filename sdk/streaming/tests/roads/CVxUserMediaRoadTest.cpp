// Files in the shapes users bring, made with the ffmpeg command, each alone on a 1280x720 25 fps
// timeline and compiled through the streaming context's real components, then checked as a user
// would: ffprobe for what the file says, decoded frames against the ffmpeg command's own scaling
// of the source, and the sound's peak against the ffmpeg command's stereo mix.
#include "../context/ContextTestFixture.h"
#include "CEnvironmentGuard.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjVideoTrack.h"
#include "RoadTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kCanvasWidth = 1280;
constexpr int kCanvasHeight = 720;
constexpr double kCanvasFrameSeconds = 0.04;

using Arguments = std::vector<std::string>;

Arguments operator+(Arguments a, const Arguments& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The synthetic picture moves and has edges; the slight blur makes it as soft as camera footage,
// which scalers of different kernels agree on.
Arguments picture(const std::string& size, const std::string& rate, double seconds)
{
    return { "-f", "lavfi", "-i",
        "testsrc2=s=" + size + ":r=" + rate + ":d=" + std::to_string(seconds) + ",gblur=sigma=1.2" };
}

// A 440 Hz tone in every channel of the layout, in phase, so that a mix down adds up fully.
Arguments tone(const std::string& layout, int channels, double seconds)
{
    std::string expression;
    for (int c = 0; c < channels; ++c)
        expression += std::string(c ? "|" : "") + "0.25*sin(2*PI*440*t)";
    return { "-f", "lavfi", "-i", "aevalsrc=" + expression + ":c=" + layout + ":s=48000:d=" + std::to_string(seconds) };
}

const Arguments kBt709 { "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709", "-color_range",
    "tv" };
const Arguments kH264 = Arguments { "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p" } + kBt709;
const Arguments kInterlacedH264 = Arguments {
    "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-flags", "+ildct+ilme", "-x264opts", "tff=1"
} + kBt709;
const Arguments kAac { "-c:a", "aac" };

// The ffmpeg command's picture of the canvas: square pixels, upright, fitted inside; a shape
// within 0.05 of the canvas's fills it instead.
const std::string kFitInside = "scale=trunc(iw*sar/2)*2:ih,setsar=1,scale=1280:720:force_original_aspect_ratio="
                               "decrease:flags=bicubic,pad=1280:720:-1:-1,setsar=1";
// Untagged HD shows as BT.709, as players show it; the ffmpeg command would take BT.601.
const std::string kUntaggedHd = "setparams=colorspace=bt709:color_primaries=bt709:color_trc=bt709:range=tv,";
const std::string kFill = "scale=1280:720:force_original_aspect_ratio=increase,crop=1280:720,setsar=1";

enum ECheck : unsigned {
    // The picture changes between the first and the last frame compared.
    kChanges = 0x1,
    // The sound's end is in the output, over the picture's last frame.
    kSoundTail = 0x2,
};

// EXIF orientation 6 (shown turned a quarter clockwise), as phones write it, inserted after the
// JPEG's start marker.
bool addExifOrientation(const std::string& path)
{
    std::string bytes = FileBytes(path);
    if (bytes.size() < 2)
        return false;
    static const unsigned char kApp1[] = { 0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 0x2A, 0, 0, 0,
        8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0 };
    bytes.insert(2, reinterpret_cast<const char*>(kApp1), sizeof kApp1);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

struct SUserFile {
    const char* name;
    Arguments make;
    bool onVideoTrack;
    // The source's picture on the canvas; empty for sound only.
    std::string fit;
    // The output's frames compared with the source's frames of the same number.
    std::vector<int> frames;
    // The clip's length on the timeline; a still is trimmed to it.
    double seconds;
    unsigned checks = 0;
    // Changes the file after the ffmpeg command made it.
    bool (*amend)(const std::string& path) = nullptr;
};

void PrintTo(const SUserFile& file, std::ostream* out)
{
    *out << file.name;
}

// Short clips keep the compiles quick; a start time left in would freeze the picture of every
// frame compared, and cut the end.
constexpr double kShort = 0.4;
constexpr double kStream = 0.6;

const std::vector<SUserFile>& userFiles()
{
    const std::vector<int> first { 0 };
    const std::vector<int> spread { 0, 5, 9 };
    const std::vector<int> stream { 0, 7, 14 };
    static const std::vector<SUserFile> files {
        { "1080p.mp4", picture("1920x1080", "25", kShort) + tone("stereo", 2, kShort) + kH264 + kAac, true, kFitInside,
            spread, kShort },
        { "4k.mp4", picture("3840x2160", "25", kShort) + kH264, true, kFitInside, { 0, 9 }, kShort },
        { "29.97.mp4", picture("640x360", "30000/1001", kShort) + kH264, true, kFitInside, first, kShort },
        { "1080i.mp4", picture("1920x1080", "25", kShort) + kInterlacedH264, true, "yadif," + kFitInside, spread,
            kShort },
        { "hevc-main10.mp4",
            picture("1280x720", "25", kShort)
                + Arguments { "-c:v", "libx265", "-preset", "ultrafast", "-pix_fmt", "yuv420p10le", "-tag:v", "hvc1",
                    "-x265-params", "log-level=error" }
                + kBt709,
            true, kFitInside, spread, kShort },
        { "vp9-opus.webm",
            picture("640x360", "25", kShort) + tone("stereo", 2, kShort)
                + Arguments { "-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-b:v", "1M", "-c:a",
                    "libopus" }
                + kBt709,
            true, kFitInside, spread, kShort },
        { "mpeg2.ts",
            picture("720x576", "25", kStream) + tone("stereo", 2, kStream)
                + Arguments { "-vf", "setsar=64/45", "-c:v", "mpeg2video", "-q:v", "2", "-colorspace", "bt470bg",
                    "-color_primaries", "bt470bg", "-color_trc", "gamma28", "-c:a", "mp2" },
            true, kFitInside, stream, kStream },
        { "h264.ts", picture("1280x720", "25", kStream) + tone("stereo", 2, kStream) + kH264 + kAac, true, kFitInside,
            stream, kStream },
        { "h264-1080i.ts",
            picture("1440x1080", "25", kStream) + tone("stereo", 2, kStream) + Arguments { "-vf", "setsar=4/3" }
                + kInterlacedH264 + kAac,
            true, "yadif," + kFitInside, stream, kStream },
        { "prores.mov",
            picture("1280x720", "25", kShort) + tone("stereo", 2, kShort)
                + Arguments { "-c:v", "prores", "-profile:v", "2", "-pix_fmt", "yuv422p10le", "-c:a", "pcm_s16le" },
            true, kUntaggedHd + kFitInside, spread, kShort },
        { "mjpeg.avi",
            picture("640x480", "25", kShort) + tone("mono", 1, kShort)
                + Arguments { "-c:v", "mjpeg", "-q:v", "3", "-pix_fmt", "yuvj420p", "-c:a", "pcm_s16le" },
            true, kFitInside, spread, kShort },
        { "vfr.mp4",
            picture("640x360", "50", kShort) + Arguments { "-vf", "select='lt(mod(n\\,6)\\,3)'", "-fps_mode", "vfr" }
                + kH264,
            true, kFitInside, first, kShort },
        { "854x481.mp4", picture("854x481", "25", kShort) + kH264, true, kFill, spread, kShort },
        { "phone.mp4",
            picture("640x360", "25", kShort) + tone("stereo", 2, kShort) + kH264 + kAac
                + Arguments { "-metadata:s:v:0", "rotate=90" },
            true, kFitInside, spread, kShort },
        { "640x480.mp4", picture("640x480", "25", kShort) + kH264, true, kFitInside, spread, kShort },
        { "long-sound.mp4", picture("640x360", "25", kShort) + tone("stereo", 2, 2 * kShort) + kH264 + kAac, true,
            kFitInside, { 0, 9 }, 2 * kShort, kSoundTail },
        { "5.1.m4a", tone("5.1", 6, kShort) + kAac, false, "", {}, kShort },
        { "tone.mp3", tone("stereo", 2, kShort) + Arguments { "-c:a", "libmp3lame" }, false, "", {}, kShort },
        { "tone.flac", tone("stereo", 2, kShort) + Arguments { "-c:a", "flac", "-sample_fmt", "s32" }, false, "", {},
            kShort },
        { "animated.gif",
            picture("320x240", "10", kShort)
                + Arguments { "-filter_complex", "split[a][b];[a]palettegen[p];[b][p]paletteuse" },
            true, "fps=25," + kFitInside, spread, kShort, kChanges },
        { "still.png", picture("1920x1080", "1", 1) + Arguments { "-frames:v", "1" }, true, kFitInside, first, kShort },
        // A still begins on the middle of its upright picture in the canvas's shape, and pans from there;
        // the ffmpeg command turns the picture as its EXIF orientation says.
        { "exif-rotated.jpg", picture("1280x720", "1", 1) + Arguments { "-frames:v", "1", "-q:v", "2" }, true, kFill,
            first, kShort, 0, addExifOrientation },
    };
    return files;
}

bool isStill(const SUserFile& file)
{
    const std::string name = file.name;
    return name.size() > 4
        && (name.compare(name.size() - 4, 4, ".png") == 0 || name.compare(name.size() - 4, 4, ".jpg") == 0);
}

// The ffmpeg command's pictures of the numbered frames of a file through the filter, as RGB24;
// decoding out of process keeps the test quick under the sanitizers.
std::vector<SDecodedPicture> ffmpegPictures(
    const std::string& path, const std::string& filter, const std::vector<int>& frames)
{
    std::string select;
    for (int n : frames)
        select += std::string(select.empty() ? "" : "+") + "eq(n\\," + std::to_string(n) + ")";
    const std::string raw = path + ".rgb";
    if (!RunFFmpeg({ "-i", path, "-vf", filter + ",select=" + select + ",format=rgb24", "-fps_mode", "passthrough",
            "-f", "rawvideo", raw }))
        return {};
    const std::string bytes = FileBytes(raw);
    std::remove(raw.c_str());
    const std::size_t size = std::size_t(kCanvasWidth) * kCanvasHeight * 3;
    std::vector<SDecodedPicture> pictures;
    for (std::size_t offset = 0; offset + size <= bytes.size(); offset += size) {
        SDecodedPicture picture;
        picture.width = kCanvasWidth;
        picture.height = kCanvasHeight;
        picture.rgb.assign(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + size));
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

double peakOf(const std::vector<std::vector<double>>& channels)
{
    double peak = 0.0;
    for (const std::vector<double>& channel : channels) {
        for (double sample : channel)
            peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

double decibels(double level)
{
    return 20.0 * std::log10(std::max(level, 1e-9));
}

// A figure of the table, or a dash where the file has nothing to measure.
std::string cell(double value, const char* format)
{
    if (std::isnan(value))
        return "    -";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// What the test found for one file, printed as one row of a table of all the files.
struct SFindings {
    double worstPsnr = NAN;
    double length = NAN;
    double peakDifference = NAN;
    double change = NAN;
    std::string tags;
};

class CVxUserMediaRoadTest : public ContextTest, public ::testing::WithParamInterface<SUserFile> {
protected:
    void SetUp() override
    {
        environment.set("VX_AUDIO_OUTPUT", "null");
        ContextTest::SetUp();
        context = VxInitStreamingContext(nullptr, 0);
        ASSERT_NE(context, nullptr);
        context->setStreamingContextCallback(&contextCallback);
    }
    void TearDown() override
    {
        const SUserFile& file = GetParam();
        std::printf("[ user file ] %-17s fit %s dB | length %s s | peak %s dB | change %s | tags %s | %s\n", file.name,
            cell(findings.worstPsnr, "%5.1f").c_str(), cell(findings.length, "%4.2f").c_str(),
            cell(findings.peakDifference, "%+5.2f").c_str(), cell(findings.change, "%5.1f").c_str(),
            findings.tags.c_str(), HasFailure() ? "FAIL" : "pass");
        if (timeline)
            context->removeTimeline(timeline.get());
        timeline.reset();
        ContextTest::TearDown();
    }

    std::string makeSource(const SUserFile& file)
    {
        const std::string path = folder.bytesOf(file.name);
        EXPECT_TRUE(RunFFmpeg(file.make + Arguments { path })) << file.name;
        if (file.amend) {
            EXPECT_TRUE(file.amend(path));
        }
        return path;
    }
    // The completion's code, or -1 when none came.
    int compileAlone(const SUserFile& file, const std::string& source, const std::string& output)
    {
        SVxProjVideoSettings video;
        video.width = kCanvasWidth;
        video.height = kCanvasHeight;
        timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
        if (!timeline)
            return -1;
        const CVxString path = CVxString::fromUtf8(source.c_str());
        if (file.onVideoTrack) {
            CVxRefPtr<CVxProjVideoTrack> track;
            if (timeline->appendVideoTrack(&track) < 0)
                return -1;
            const std::int64_t length = std::llround(file.seconds * 1e6);
            if ((isStill(file) ? track->appendClipTrimmed(path, 0, length) : track->appendClip(path)) < 0)
                return -1;
        } else {
            CVxRefPtr<CVxProjAudioTrack> track;
            if (timeline->appendAudioTrack(&track) < 0 || track->appendClip(path) < 0)
                return -1;
        }
        if (!context->compileTimeline(
                timeline.get(), 0, timeline->getDuration(), CVxString::fromUtf8(output.c_str()), 256, 1, 1.0f, {}, 0))
            return -1;
        int code = -1;
        std::sscanf(awaitCompileCompletion().c_str(), "onCompileCompleted %*s %*s %d", &code);
        return code;
    }

    void checkPicture(const SUserFile& file, const std::string& source, const std::string& output)
    {
        const std::vector<SDecodedPicture> pictures = ffmpegPictures(output, "null", file.frames);
        const std::vector<SDecodedPicture> expected = ffmpegPictures(source, file.fit, file.frames);
        ASSERT_EQ(pictures.size(), file.frames.size());
        ASSERT_EQ(expected.size(), file.frames.size());
        findings.worstPsnr = 99.0;
        for (std::size_t i = 0; i < file.frames.size(); ++i) {
            const double psnr = Psnr(pictures[i], expected[i]);
            findings.worstPsnr = std::min(findings.worstPsnr, psnr);
            EXPECT_GT(psnr, 30.0) << "frame " << file.frames[i];
        }
        if (file.checks & kChanges) {
            findings.change = MeanDifference(pictures.front(), pictures.back());
            EXPECT_GT(findings.change, 5.0);
        }
        if (file.checks & kSoundTail) {
            // The picture's last frame holds while the sound plays on.
            const int end = int(std::lround(file.seconds / kCanvasFrameSeconds)) - 1;
            const std::vector<SDecodedPicture> held = ffmpegPictures(output, "null", { end });
            ASSERT_EQ(held.size(), 1u);
            EXPECT_GT(Psnr(held.front(), expected.back()), 30.0);
        }
    }
    void checkSound(const SUserFile& file, const std::string& source, const std::string& output)
    {
        const std::string mixed = source + ".stereo.wav";
        ASSERT_TRUE(RunFFmpeg({ "-i", source, "-vn", "-ac", "2", "-ar", "48000", "-c:a", "pcm_s16le", mixed }));
        const std::vector<std::vector<double>> reference = DecodeAudio(mixed);
        const std::vector<std::vector<double>> ours = DecodeAudio(output);
        ASSERT_EQ(ours.size(), 2u);
        findings.peakDifference = decibels(peakOf(ours)) - decibels(peakOf(reference));
        EXPECT_NEAR(findings.peakDifference, 0.0, 1.0);
        // The sound begins with the clip, not after a start time left in.
        const std::size_t tenth = 4800;
        ASSERT_GT(ours[0].size(), 3 * tenth);
        ASSERT_GT(reference[0].size(), 2 * tenth);
        EXPECT_NEAR(decibels(RmsOf(ours[0], tenth / 2, tenth)), decibels(RmsOf(reference[0], tenth / 2, tenth)), 1.0);
        if (!(file.checks & kSoundTail))
            return;
        // The last tenth of a second before the end still sounds as loud as the source.
        const std::size_t end = std::min(ours[0].size(), std::size_t(file.seconds * 48000));
        EXPECT_NEAR(decibels(RmsOf(ours[0], end - 2 * tenth, tenth)), decibels(RmsOf(reference[0], tenth, tenth)), 1.0);
    }
    void checkStreams(const SUserFile& file, const std::string& output)
    {
        const QJsonObject probe = ProbeMediaFile(output);
        findings.length = NumberField(probe.value("format").toObject(), "duration");
        EXPECT_NEAR(findings.length, file.seconds, kCanvasFrameSeconds + 0.03);
        const QJsonObject video = FirstStreamOf(probe, "video");
        EXPECT_EQ(video.value("codec_name").toString().toStdString(), "h264");
        EXPECT_EQ(video.value("width").toInt(), kCanvasWidth);
        EXPECT_EQ(video.value("height").toInt(), kCanvasHeight);
        findings.tags = (video.value("color_space").toString() + "/" + video.value("color_range").toString() + "/"
            + video.value("color_primaries").toString() + "/" + video.value("color_transfer").toString())
                            .toStdString();
        EXPECT_EQ(findings.tags, "bt709/tv/bt709/bt709");
    }

    CEnvironmentGuard environment;
    CVxRefPtr<CVxProjTimeline> timeline;
    SFindings findings;
};

TEST_P(CVxUserMediaRoadTest, PlaysAloneOnATimelineAsTheFfmpegCommandShowsIt)
{
    const SUserFile& file = GetParam();
    const std::string source = makeSource(file);
    const std::string output = folder.bytesOf("exported.mp4");
    int code = -1;
    const std::string log = debugOutputOf([&] { code = compileAlone(file, source, output); });
    ASSERT_EQ(code, 0) << log;
    // Without a hardware decoder nothing asks for one.
    EXPECT_EQ(log.find("EnsureD3D11Device"), std::string::npos) << log;
    EXPECT_EQ(log.find("hardware video file reader"), std::string::npos) << log;
    checkStreams(file, output);
    if (!file.fit.empty())
        checkPicture(file, source, output);
    if (!FirstStreamOf(ProbeMediaFile(source), "audio").isEmpty())
        checkSound(file, source, output);
}

std::string nameOf(const ::testing::TestParamInfo<SUserFile>& info)
{
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(UserFiles, CVxUserMediaRoadTest, ::testing::ValuesIn(userFiles()), nameOf);

} // namespace
