#include "../encoding/WriterTesting.h"
#include "CVxSegmentJoiner_p.h"
#include "IVxVideoFileReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kSegmentFrames = 10;

// Segments as the file-writer stage writes them: each a file of its own, with its times from 0, the
// pictures going on from the segment before.
class CVxSegmentJoinerTest : public WriterTest {
protected:
    std::vector<CVxString> writeSegments(int count, const SWriteRun& run = {})
    {
        std::vector<CVxString> paths;
        for (int s = 0; s < count; ++s) {
            const std::string name = std::to_string(s) + ".mp4";
            const CVxComPtr<IVxAVFileWriter> writer = createWriter(name);
            SWriteRun segment = run;
            segment.frames = kSegmentFrames;
            writeFile(writer.get(), segment,
                [s](int i) { return MakeTestPictureFrame(320, 240, s * kSegmentFrames + i, VxPixelFormatRGBA); });
            paths.push_back(CVxString::fromUtf8(pathOf(name).c_str()));
        }
        return paths;
    }
    VxResult join(const std::vector<CVxString>& segments, const CVxSettingsMap& settings = {}, bool noAudio = false)
    {
        CVxSegmentJoiner joiner(
            [this](double share) { shares.push_back(share); }, [this] { return ++checks > stopAfter; });
        return joiner.join(segments, output(), settings, noAudio);
    }
    CVxString output() const { return CVxString::fromUtf8(pathOf("joined.mp4").c_str()); }

    std::vector<double> shares;
    int checks = 0;
    int stopAfter = 1 << 30;
};

TEST_F(CVxSegmentJoinerTest, JoinedSegmentsPlayAsOneFile)
{
    const std::vector<CVxString> segments = writeSegments(3);
    ASSERT_EQ(join(segments), VxResultSuccess);

    const QJsonObject probe = ProbeMediaFile(pathOf("joined.mp4"), { "-count_frames" });
    const QJsonObject video = FirstStreamOf(probe, "video");
    EXPECT_EQ(NumberField(video, "nb_read_frames"), 3 * kSegmentFrames);
    EXPECT_NEAR(NumberField(video, "duration"), 1.2, 0.001);
    const std::vector<SDecodedPicture> pictures = DecodePictures(pathOf("joined.mp4"));
    ASSERT_EQ(pictures.size(), std::size_t(3 * kSegmentFrames));
    for (int i = 0; i < 3 * kSegmentFrames; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictures[std::size_t(i)].time, std::int64_t(i) * 40000);
        EXPECT_LT(PictureError(pictures[std::size_t(i)], i), 4.0);
    }
    // The sound of each segment, and only that: no encoder start-up at the joins.
    std::size_t segmentSamples = 0;
    for (const CVxString& segment : segments)
        segmentSamples += DecodeAudio(segment.toStdString()).front().size();
    EXPECT_EQ(DecodeAudio(pathOf("joined.mp4")).front().size(), segmentSamples);
    EXPECT_EQ(FirstStreamOf(probe, "audio").value("codec_name").toString().toStdString(), "aac");

    ASSERT_FALSE(shares.empty());
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_NEAR(shares.back(), 1.0, 0.05);
}

TEST_F(CVxSegmentJoinerTest, PutsTheIndexFirstForNetworkUseAndLeavesTheAudioOutWhenAsked)
{
    ASSERT_EQ(join(writeSegments(2), SettingsOf({ { "optimize-for-network-use", true } }), true), VxResultSuccess);
    const std::string bytes = FileBytes(pathOf("joined.mp4"));
    EXPECT_LT(bytes.find("moov"), bytes.find("mdat"));
    const QJsonObject probe = ProbeMediaFile(pathOf("joined.mp4"), { "-count_frames" });
    EXPECT_EQ(NumberField(FirstStreamOf(probe, "video"), "nb_read_frames"), 2 * kSegmentFrames);
    EXPECT_TRUE(FirstStreamOf(probe, "audio").isEmpty());
}

TEST_F(CVxSegmentJoinerTest, AnInterruptedJoinLeavesNoOutput)
{
    stopAfter = 25;
    EXPECT_EQ(join(writeSegments(2)), VxResultInterrupted);
    EXPECT_FALSE(std::filesystem::exists(pathOf("joined.mp4")));
}

TEST_F(CVxSegmentJoinerTest, SegmentsThatDoNotFitTogetherFailAndLeaveNoOutput)
{
    std::vector<CVxString> withoutAudio = writeSegments(1);
    SWriteRun silent;
    silent.audio = false;
    const CVxComPtr<IVxAVFileWriter> writer = createWriter("silent.mp4");
    writeFile(writer.get(), silent);
    withoutAudio.push_back(CVxString::fromUtf8(pathOf("silent.mp4").c_str()));
    std::vector<CVxString> withMissing = writeSegments(1);
    withMissing.push_back(CVxString::fromUtf8(pathOf("missing.mp4").c_str()));
    std::ofstream(pathOf("text.mp4")) << "not a movie";

    const struct {
        const char* name;
        std::vector<CVxString> segments;
    } cases[] = {
        { "none", {} },
        { "a later segment without audio", withoutAudio },
        { "a missing segment", withMissing },
        { "not a movie", { CVxString::fromUtf8(pathOf("text.mp4").c_str()) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(join(c.segments), VxResultFailure);
        EXPECT_FALSE(std::filesystem::exists(pathOf("joined.mp4")));
    }
}

} // namespace
