// A model timeline dressed the way a template dresses one, compiled through the streaming
// context's real components: a theme whose title clip opens it and whose music is its sound,
// a caption on the video track and one on the timeline, a compound caption, a sticker with sound
// on a clip, and a watermark. The file holds what ffprobe should see, its frames show each of them
// drawn where and when it belongs, and its sound is the theme's music with the sticker's over it.
#include "CVxAssetPackageManager.h"
#include "CVxProjClipAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "RoadTesting.h"
#include "VxAssetPackageType.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

constexpr std::int64_t kFramePeriod = 40000;
const char kThemeId[] = "8D4E5F60-0000-4E5F-8A9B-0123456789AB";
const char kStickerId[] = "8D4E5F61-0000-4E5F-8A9B-0123456789AB";
const char kCompoundId[] = "8D4E5F62-0000-4E5F-8A9B-0123456789AB";

void paintGrey(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y)
        std::fill_n(picture->data[0] + y * picture->linesize[0], picture->width, std::uint8_t(100));
}

void paintDark(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y)
        std::fill_n(picture->data[0] + y * picture->linesize[0], picture->width, std::uint8_t(40));
}

// How many pixels of a differ from b by more than a small coding error, and where they lie.
struct SChangedArea {
    int pixels = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
};

SChangedArea changedArea(const SDecodedPicture& a, const SDecodedPicture& b)
{
    SChangedArea area;
    area.left = a.width;
    area.top = a.height;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            int difference = 0;
            for (int c = 0; c < 3; ++c) {
                const std::size_t at = std::size_t((y * a.width + x) * 3 + c);
                difference = std::max(difference, std::abs(int(a.rgb[at]) - int(b.rgb[at])));
            }
            if (difference <= 24)
                continue;
            ++area.pixels;
            area.left = std::min(area.left, x);
            area.top = std::min(area.top, y);
            area.right = std::max(area.right, x);
            area.bottom = std::max(area.bottom, y);
        }
    }
    return area;
}

// Saves the picture as "<name>.png" under the build folder's screenshots/ for a reviewer.
void saveDressedFrame(const SDecodedPicture& picture, const std::string& name)
{
    const QString folder = QStringLiteral(TARNELO_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888);
    const QString path = folder + QStringLiteral("/CVxDressedTimelineRoadTest-") + QString::fromStdString(name) + ".png";
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

class CVxDressedTimelineRoadTest : public RealContextTest {
protected:
    void SetUp() override
    {
        // The context's package manager finds its folders in a home of the test's own.
        environment.set("HOME", folder.bytesOf("home"));
        environment.set("XDG_DATA_HOME", folder.bytesOf("home/data"));
        fontApplication = MakeFontApplication(environment);
        RealContextTest::SetUp();
        STestVideoSpec recipe;
        recipe.frameCount = 50;
        recipe.paint = paintGrey;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("grey.mp4"), recipe));
        recipe.paint = paintDark;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("dark.mp4"), recipe));
        ASSERT_TRUE(VxWriteTestAudio(folder.bytesOf("tone.m4a"), 44100, 2, 4000));
        grey = DecodePictures(folder.bytesOf("grey.mp4")).front();
        dark = DecodePictures(folder.bytesOf("dark.mp4")).front();
        QImage mark(64, 32, QImage::Format_RGB32);
        mark.fill(Qt::white);
        ASSERT_TRUE(mark.save(QString::fromStdString(folder.bytesOf("mark.png"))));
        installTheme();
        installStickerAndCompoundCaption();
    }

    // A folder of an installed package of the type, with its info.json (and the further keys).
    std::string installPackage(int type, const char* id, const std::string& keys)
    {
        CVxAssetPackageManager* manager = context->getAssetPackageManager();
        const std::string package = manager->assetPackageDir(type).toStdString() + "/" + id;
        EXPECT_TRUE(QDir().mkpath(QString::fromStdString(package)));
        std::ofstream(package + "/info.json") << "{\"uuid\": \"" << id << "\", \"version\": 1, "
                                              << "\"minSdkVersion\": \"1.0.0\", \"supportedAspectRatio\": \"4v3\""
                                              << keys << "}";
        return package;
    }

    // A sticker of a red square with the tone as its sound, and a compound caption of one text.
    void installStickerAndCompoundCaption()
    {
        const std::string sticker = installPackage(VxAssetTypeAnimatedSticker, kStickerId, "");
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(QString::fromStdString(sticker + "/red.png")));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(folder.bytesOf("tone.m4a")),
            QString::fromStdString(sticker + "/pop.m4a")));
        const std::string square = "<storyboard sceneWidth=\"1280\" sceneHeight=\"960\"><track source=\"red.png\" "
                                   "clipStart=\"0\" clipDuration=\"4000\" width=\"400\" height=\"400\"/>"
                                   "<audioTrack source=\"pop.m4a\"/></storyboard>";
        for (const char* name : { "/sticker.xml", "/sticker4v3.xml" })
            std::ofstream(sticker + name) << square;
        const std::string compound = installPackage(VxAssetTypeCompoundCaption, kCompoundId,
            ", \"captions\": [{\"captionStyleFileBaseName\": \"line\", \"placeholderText\": \"COMPOUND\", "
            "\"renderOrder\": 0}]");
        const std::string line = "<storyboard sceneWidth=\"1280\" sceneHeight=\"960\"><textTrack source=\"\" "
                                 "clipStart=\"0\" clipDuration=\"4000\" height=\"120\" color=\"1,1,1,1\"/></storyboard>";
        for (const char* name : { "/line.xml", "/line4v3.xml" })
            std::ofstream(compound + name) << line;
    }

    // A theme whose 2 s title clip is the dark picture, with the tone as its music.
    void installTheme()
    {
        CVxAssetPackageManager* manager = context->getAssetPackageManager();
        ASSERT_NE(manager, nullptr);
        const std::string theme = manager->assetPackageDir(VxAssetTypeTheme).toStdString() + "/" + kThemeId;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(theme)));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(folder.bytesOf("dark.mp4")),
            QString::fromStdString(theme + "/title.mp4")));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(folder.bytesOf("tone.m4a")),
            QString::fromStdString(theme + "/music.m4a")));
        std::ofstream(theme + "/theme.xml") << "<theme uuid='" << kThemeId << "'><title file='title.mp4'/>"
                                            << "<musicTrack><music file='music.m4a'/></musicTrack></theme>";
    }

    // A 320x240 timeline at 25 fps whose video track plays the grey video twice.
    void makeTwoClipTimeline(CVxRefPtr<CVxProjTimeline>* timeline, CVxRefPtr<CVxProjVideoTrack>* track)
    {
        SVxProjVideoSettings video;
        video.width = 320;
        video.height = 240;
        *timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
        ASSERT_TRUE(*timeline);
        ASSERT_GE((*timeline)->appendVideoTrack(track), 0);
        ASSERT_GE((*track)->appendClip(folder.pathOf("grey.mp4")), 0);
        ASSERT_GE((*track)->appendClip(folder.pathOf("grey.mp4")), 0);
    }

    void TearDown() override
    {
        RealContextTest::TearDown();
        fontApplication.reset();
    }

    std::unique_ptr<QGuiApplication> fontApplication;
    SDecodedPicture grey;
    SDecodedPicture dark;
};

TEST_F(CVxDressedTimelineRoadTest, ThemeCaptionsAndWatermarkAreDrawnInTheExport)
{
    CVxRefPtr<CVxProjTimeline> timeline;
    CVxRefPtr<CVxProjVideoTrack> track;
    ASSERT_NO_FATAL_FAILURE(makeTwoClipTimeline(&timeline, &track));

    ASSERT_TRUE(timeline->applyTheme(CVxString(kThemeId), false));
    ASSERT_TRUE(track->hasThemeTitle());
    ASSERT_EQ(timeline->getDuration(), 6 * kSecond);
    CVxRefPtr<CVxProjTrackCaption> onTrack;
    ASSERT_TRUE(track->addCaption(CVxString("TARNELO"), 25 * kSecond / 10, kSecond, false, CVxString(), &onTrack));
    CVxRefPtr<CVxProjTimelineCaption> onTimeline;
    ASSERT_TRUE(timeline->addCaption(CVxString("EDITOR"), 45 * kSecond / 10, kSecond, false, CVxString(), &onTimeline));
    ASSERT_TRUE(timeline->setWatermark(320, 240, CVxString("mark.png"), 64, 32, 118.0f, -94.0f, folder.pathOf(""), 1.0f));
    CVxRefPtr<CVxProjTimelineCompoundCaption> compound;
    ASSERT_TRUE(timeline->addCompoundCaption(2 * kSecond, 4 * kSecond / 10, CVxString(kCompoundId), &compound));
    // Over the first 0.4 s of the last clip, at 4 s: drawn, and its tone sounds over the theme's.
    auto* last = static_cast<CVxProjVideoClip*>(track->getClipByIndex(track->getClipCount() - 1));
    ASSERT_EQ(last->getInPoint(), 4 * kSecond);
    // A plain cut: a clip's filters start with its incoming transition's lead-in, its stickers'
    // sounds at its in point.
    ASSERT_TRUE(track->setBuiltinTransition(track->getClipCount() - 2, CVxByteArray()));
    CVxRefPtr<CVxProjClipAnimatedSticker> sticker;
    ASSERT_TRUE(last->addAnimatedSticker(0, 4 * kSecond / 10, CVxString(kStickerId), false, false, CVxString(), &sticker));
    ASSERT_FALSE(sticker->stickerInfo().audioSourcePath.isEmpty());

    const std::string path = folder.bytesOf("dressed.mp4");
    ASSERT_TRUE(context->compileTimeline(timeline.get(), 0, 6 * kSecond, CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0));
    const std::string completion = awaitCompileCompletion();
    ASSERT_NE(completion.find(" 0 '"), std::string::npos) << completion;

    const QJsonObject probe = ProbeMediaFile(path, { "-count_frames" });
    EXPECT_EQ(probe.value("streams").toArray().size(), 2);
    EXPECT_NEAR(NumberField(probe.value("format").toObject(), "duration"), 6.0, 0.1);
    EXPECT_EQ(NumberField(FirstStreamOf(probe, "video"), "nb_read_frames"), 150);
    EXPECT_EQ(FirstStreamOf(probe, "audio").value("channels").toInt(), 2);
    // The clips are silent stills; what sounds is the theme's 4 s tone, played twice over the 6 s.
    const std::vector<std::vector<double>> sound = DecodeAudio(path);
    ASSERT_FALSE(sound.empty());
    const auto loudness = [&](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to && i < sound[0].size(); ++i)
            sum += std::fabs(sound[0][i]);
        return sum / double(to - from);
    };
    const std::size_t rate = std::size_t(FirstStreamOf(probe, "audio").value("sample_rate").toString().toInt());
    ASSERT_GT(rate, 0u);
    EXPECT_GT(loudness(rate, 2 * rate), 0.05);
    EXPECT_GT(loudness(9 * rate / 2, 11 * rate / 2), 0.05);
    // The sticker's tone starts with the theme's second round, in step with it.
    EXPECT_GT(loudness(81 * rate / 20, 87 * rate / 20), 1.4 * loudness(56 * rate / 10, 59 * rate / 10));

    const std::vector<SDecodedPicture> pictures = DecodePictures(path);
    ASSERT_EQ(pictures.size(), 150u);
    const auto at = [&](std::int64_t time) -> const SDecodedPicture& { return pictures[std::size_t(time / kFramePeriod)]; };
    for (std::int64_t tenths : { 10, 22, 30, 42, 50 })
        saveDressedFrame(at(tenths * kSecond / 10), std::to_string(tenths));

    // The title is the theme's dark clip; only the watermark lies over it.
    const SChangedArea titleMarks = changedArea(at(kSecond), dark);
    EXPECT_GT(titleMarks.pixels, 64 * 32 / 2);
    EXPECT_LT(titleMarks.pixels, 64 * 32 * 2);
    // The captions lie over the grey clips, besides the same watermark.
    for (std::int64_t time : { 3 * kSecond, 5 * kSecond }) {
        const SChangedArea captioned = changedArea(at(time), grey);
        EXPECT_GT(captioned.pixels, titleMarks.pixels + 200) << time;
    }
    // The compound caption's text and the sticker's square.
    EXPECT_GT(changedArea(at(22 * kSecond / 10), grey).pixels, titleMarks.pixels + 200);
    const SChangedArea stickered = changedArea(at(42 * kSecond / 10), grey);
    EXPECT_GT(stickered.pixels, titleMarks.pixels + 50 * 50);
    // Between the captions only the watermark.
    EXPECT_LT(changedArea(at(4 * kSecond - 3 * kFramePeriod), grey).pixels, titleMarks.pixels + 100);
    EXPECT_TRUE(context->removeTimeline(timeline.get()));
}

// Loudness of the first channel over [from, to) seconds.
double loudnessOf(const std::vector<std::vector<double>>& sound, std::size_t rate, double from, double to)
{
    const std::size_t first = std::size_t(from * double(rate));
    const std::size_t last = std::min(std::size_t(to * double(rate)), sound[0].size());
    double sum = 0;
    for (std::size_t i = first; i < last; ++i)
        sum += std::fabs(sound[0][i]);
    return last > first ? sum / double(last - first) : 0.0;
}

// A track's own sticker and compound caption lie over the track whatever clips run under them:
// the sticker over the cut of two clips, with its sound in the file's audio. Once removed, the
// next export shows and sounds nothing of them.
TEST_F(CVxDressedTimelineRoadTest, TrackStickerAndCompoundCaptionAreExportedUntilRemoved)
{
    CVxRefPtr<CVxProjTimeline> timeline;
    CVxRefPtr<CVxProjVideoTrack> track;
    ASSERT_NO_FATAL_FAILURE(makeTwoClipTimeline(&timeline, &track));
    ASSERT_EQ(timeline->getDuration(), 4 * kSecond);
    ASSERT_TRUE(track->setBuiltinTransition(0, CVxByteArray()));
    CVxRefPtr<CVxProjTrackAnimatedSticker> sticker;
    ASSERT_TRUE(track->addAnimatedSticker(kSecond, 2 * kSecond, CVxString(kStickerId), false, false, CVxString(), &sticker));
    ASSERT_FALSE(sticker->stickerInfo().audioSourcePath.isEmpty());
    CVxRefPtr<CVxProjTrackCompoundCaption> compound;
    ASSERT_TRUE(track->addCompoundCaption(32 * kSecond / 10, 8 * kSecond / 10, CVxString(kCompoundId), &compound));

    const auto exportTimeline = [&](const char* name) {
        // Only this export's completion counts.
        contextCallback.clear();
        const std::string path = folder.bytesOf(name);
        EXPECT_TRUE(context->compileTimeline(
            timeline.get(), 0, 4 * kSecond, CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0));
        const std::string completion = awaitCompileCompletion();
        EXPECT_NE(completion.find(" 0 '"), std::string::npos) << completion;
        return path;
    };
    const std::string dressed = exportTimeline("track-dressed.mp4");
    const QJsonObject probe = ProbeMediaFile(dressed, { "-count_frames" });
    EXPECT_EQ(probe.value("streams").toArray().size(), 2);
    EXPECT_EQ(NumberField(FirstStreamOf(probe, "video"), "nb_read_frames"), 100);
    const std::size_t rate = std::size_t(FirstStreamOf(probe, "audio").value("sample_rate").toString().toInt());
    ASSERT_GT(rate, 0u);
    std::vector<SDecodedPicture> pictures = DecodePictures(dressed);
    ASSERT_EQ(pictures.size(), 100u);
    const auto at = [&](std::int64_t time) -> const SDecodedPicture& { return pictures[std::size_t(time / kFramePeriod)]; };
    for (std::int64_t tenths : { 5, 15, 25, 35 })
        saveDressedFrame(at(tenths * kSecond / 10), "track-" + std::to_string(tenths));
    // The sticker's square on both clips, nothing before or after it but the compound caption.
    EXPECT_LT(changedArea(at(5 * kSecond / 10), grey).pixels, 50);
    for (std::int64_t time : { 15 * kSecond / 10, 25 * kSecond / 10 })
        EXPECT_GT(changedArea(at(time), grey).pixels, 50 * 50) << time;
    EXPECT_GT(changedArea(at(35 * kSecond / 10), grey).pixels, 200);
    // The clips are silent: what sounds is the sticker's tone, over its span only.
    std::vector<std::vector<double>> sound = DecodeAudio(dressed);
    ASSERT_FALSE(sound.empty());
    EXPECT_GT(loudnessOf(sound, rate, 1.2, 2.8), 0.05);
    EXPECT_LT(loudnessOf(sound, rate, 0.2, 0.8), 0.01);
    EXPECT_LT(loudnessOf(sound, rate, 3.2, 3.8), 0.01);

    EXPECT_EQ(track->removeTrackAnimatedSticker(sticker.get()), nullptr);
    EXPECT_EQ(track->removeTrackCompoundCaption(compound.get()), nullptr);
    const std::string bare = exportTimeline("track-bare.mp4");
    pictures = DecodePictures(bare);
    ASSERT_EQ(pictures.size(), 100u);
    for (std::int64_t tenths : { 15, 25, 35 })
        EXPECT_LT(changedArea(at(tenths * kSecond / 10), grey).pixels, 50) << tenths;
    sound = DecodeAudio(bare);
    ASSERT_FALSE(sound.empty());
    EXPECT_LT(loudnessOf(sound, rate, 1.2, 2.8), 0.01);
    EXPECT_TRUE(context->removeTimeline(timeline.get()));
}

} // namespace
