// A model timeline of generated clips, two video clips with the default one-second "Fade" between
// them and an audio clip, compiled through the streaming context's real components to MP4 and MOV:
// the files hold what ffprobe should see, and their frames before, inside and after the fade are
// the clips' pictures and their mix. Then every common transition of the application in its place,
// each export's middle frame saved.
#include "CVxProjAudioTrack.h"
#include "CVxProjTransition.h"
#include "CVxProjVideoTrack.h"
#include "RoadTesting.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

constexpr std::int64_t kFrameTime = 40000;

// Grey ramps, so that the pictures mean the same under any YUV matrix: the first across, the
// second down.
void paintAcross(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x)
            picture->data[0][y * picture->linesize[0] + x] = std::uint8_t(40 + x / 2);
    }
}

void paintDown(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y)
        std::fill_n(picture->data[0] + y * picture->linesize[0], picture->width, std::uint8_t(220 - y / 2));
}

class CVxCompileRoadTest : public RealContextTest {
protected:
    void SetUp() override
    {
        RealContextTest::SetUp();
        ASSERT_TRUE(writeClip("across.mp4", paintAcross));
        ASSERT_TRUE(writeClip("down.mp4", paintDown));
        ASSERT_TRUE(VxWriteTestAudio(folder.bytesOf("tone.m4a"), 44100, 2, 4000));
        across = DecodePictures(folder.bytesOf("across.mp4")).front();
        down = DecodePictures(folder.bytesOf("down.mp4")).front();
    }

    // Two seconds of one still picture.
    bool writeClip(const std::string& name, void (*paint)(AVFrame*, int))
    {
        STestVideoSpec recipe;
        recipe.frameCount = 50;
        recipe.paint = paint;
        return VxWriteTestVideo(folder.bytesOf(name), recipe);
    }
    CVxRefPtr<CVxProjTimeline> makeTimeline()
    {
        SVxProjVideoSettings video;
        video.width = 320;
        video.height = 240;
        CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
        EXPECT_TRUE(timeline);
        if (!timeline)
            return nullptr;
        CVxRefPtr<CVxProjVideoTrack> track;
        EXPECT_GE(timeline->appendVideoTrack(&track), 0);
        EXPECT_GE(track->appendClip(folder.pathOf("across.mp4")), 0);
        EXPECT_GE(track->appendClip(folder.pathOf("down.mp4")), 0);
        CVxRefPtr<CVxProjAudioTrack> audio;
        EXPECT_GE(timeline->appendAudioTrack(&audio), 0);
        EXPECT_GE(audio->appendClip(folder.pathOf("tone.m4a")), 0);
        // The clips touch, so the default transition joins them.
        const CVxProjTransition* fade = track->getTransitionBySourceClipIndex(0);
        EXPECT_NE(fade, nullptr);
        if (fade) {
            EXPECT_EQ(fade->getFxName(), CVxByteArray("Fade"));
            EXPECT_EQ(fade->getDuration(), kSecond);
        }
        EXPECT_EQ(timeline->getDuration(), 4 * kSecond);
        return timeline;
    }
    // Compiles the timeline at its own size and waits for the end; the completion's line,
    // "onCompileCompleted <timeline> <hardware encoder> <code> '<message>' <value>".
    std::string compile(CVxProjTimeline* timeline, const std::string& name)
    {
        const std::string path = folder.bytesOf(name);
        if (!context->compileTimeline(timeline, 0, 4 * kSecond, CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0))
            return "refused";
        const std::string completion = awaitCompileCompletion();
        contextCallback.clear();
        return completion;
    }
    void expectFile(const std::string& name, const char* formatName)
    {
        const std::string path = folder.bytesOf(name);
        SCOPED_TRACE(name);
        const QJsonObject probe = ProbeMediaFile(path, { "-count_frames" });
        EXPECT_TRUE(probe.value("format").toObject().value("format_name").toString().contains(formatName));
        EXPECT_EQ(probe.value("streams").toArray().size(), 2);
        EXPECT_NEAR(NumberField(probe.value("format").toObject(), "duration"), 4.0, 0.1);
        const QJsonObject video = FirstStreamOf(probe, "video");
        EXPECT_EQ(video.value("codec_name").toString().toStdString(), "h264");
        EXPECT_EQ(video.value("pix_fmt").toString().toStdString(), "yuv420p");
        EXPECT_EQ(video.value("width").toInt(), 320);
        EXPECT_EQ(video.value("height").toInt(), 240);
        EXPECT_EQ(NumberField(video, "nb_read_frames"), 100);
        EXPECT_NEAR(NumberField(video, "duration"), 4.0, 0.05);
        const QJsonObject audio = FirstStreamOf(probe, "audio");
        EXPECT_EQ(audio.value("codec_name").toString().toStdString(), "aac");
        EXPECT_EQ(audio.value("channels").toInt(), 2);
        EXPECT_NEAR(NumberField(audio, "duration"), 4.0, 0.1);

        // The fade runs over [1.5 s, 2.5 s), half a second on each side of the cut.
        const std::vector<SDecodedPicture> pictures = DecodePictures(path);
        ASSERT_EQ(pictures.size(), 100u);
        struct SCheck {
            std::int64_t time;
            SDecodedPicture expected;
        };
        const SCheck checks[] = {
            { kSecond, across },
            { 18 * kSecond / 10, MixPictures(across, down, 0.3) },
            { 22 * kSecond / 10, MixPictures(across, down, 0.7) },
            { 3 * kSecond, down },
        };
        for (const SCheck& check : checks) {
            const SDecodedPicture& picture = pictures[std::size_t(check.time / kFrameTime)];
            EXPECT_EQ(picture.time, check.time);
            EXPECT_LT(MeanDifference(picture, check.expected), 3.0) << "at " << check.time;
        }
    }

    SDecodedPicture across;
    SDecodedPicture down;
};

TEST_F(CVxCompileRoadTest, ATimelineWithAFadeCompilesToMp4AndMovWithTheClipsPicturesAndTheirMix)
{
    const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline();
    ASSERT_TRUE(timeline);
    const std::string done = "onCompileCompleted " + idOf(timeline.get()) + " ";
    for (const char* name : { "road.mp4", "road.mov" }) {
        const std::string completion = compile(timeline.get(), name);
        // Completed into the file, whichever encoder the request allowed.
        ASSERT_EQ(completion.substr(0, done.size()), done) << completion;
        EXPECT_EQ(completion.substr(done.size() + 2), "0 '" + folder.bytesOf(name) + "' 0") << completion;
        expectFile(name, name == std::string("road.mp4") ? "mp4" : "mov");
    }
}

// Saves the picture as "<name>.png" under the build folder's screenshots/ for a reviewer.
void saveForReview(const SDecodedPicture& picture, const std::string& name)
{
    const QString folder = QStringLiteral(TARNELO_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888);
    const QString path = folder + QStringLiteral("/CVxCompileRoadTest-") + QString::fromStdString(name) + ".png";
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

double meanLevel(const SDecodedPicture& picture)
{
    double sum = 0;
    for (const std::uint8_t value : picture.rgb)
        sum += value;
    return picture.rgb.empty() ? 0 : sum / double(picture.rgb.size());
}

TEST_F(CVxCompileRoadTest, EveryCommonTransitionRendersBetweenTheClipsOfAnExport)
{
    const struct {
        const char* name;
        // The middle frame's mean level, where the transition fixes it (negative: anything).
        double middleLevel;
    } transitions[] = {
        { "Fade", -1 }, { "Page Curl", -1 }, { "Luminance Transition", -1 }, { "Dip To Black", 0 },
        { "Dip To White", 255 }, { "Push To Right", -1 }, { "Push To Top", -1 }, { "Star", -1 },
        { "Stretch In", -1 }, { "Lens Flare", -1 },
    };
    for (const auto& transition : transitions) {
        SCOPED_TRACE(transition.name);
        const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline();
        ASSERT_TRUE(timeline);
        CVxProjVideoTrack* track = timeline->getVideoTrackByIndex(0);
        ASSERT_NE(track, nullptr);
        ASSERT_TRUE(track->setBuiltinTransition(0, CVxByteArray(transition.name)));
        const std::string file = std::string(transition.name) + ".mp4";
        const std::string completion = compile(timeline.get(), file);
        ASSERT_NE(completion.find(" 0 '"), std::string::npos) << completion;
        const std::vector<SDecodedPicture> pictures = DecodePictures(folder.bytesOf(file));
        ASSERT_EQ(pictures.size(), 100u);
        // Before [1.5 s, 2.5 s) the first clip, after it the second, in the middle something of both.
        EXPECT_LT(MeanDifference(pictures[std::size_t(kSecond / kFrameTime)], across), 3.0);
        EXPECT_LT(MeanDifference(pictures[std::size_t(3 * kSecond / kFrameTime)], down), 3.0);
        const SDecodedPicture& middle = pictures[std::size_t(2 * kSecond / kFrameTime)];
        saveForReview(middle, transition.name);
        EXPECT_GT(MeanDifference(middle, across), 8.0);
        EXPECT_GT(MeanDifference(middle, down), 8.0);
        if (transition.middleLevel >= 0)
            EXPECT_NEAR(meanLevel(middle), transition.middleLevel, 20.0);
    }
}

} // namespace
