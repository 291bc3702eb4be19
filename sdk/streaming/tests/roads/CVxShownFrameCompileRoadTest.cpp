// Clips that start off the export's frame grid compiled through the streaming context's real
// components to MP4 and MOV at 25, 30 and 29.97 frames a second, from sources of those rates: each
// exported frame, read by the number it carries, is the source frame that covers its time, and so
// each clip's first frame is its own first frame.
#include "CVxProjVideoTrack.h"
#include "RoadTesting.h"
#include "ShownFrameTesting.h"
#include "VxRescaleTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SExport {
    SVxRational source;
    SVxRational output;
    const char* container;
};

std::string rateName(SVxRational rate)
{
    return std::to_string(rate.num) + "-" + std::to_string(rate.den);
}

// The number a decoded picture carries, read from its grey levels.
int frameNumberOf(const SDecodedPicture& picture)
{
    std::vector<std::uint8_t> luma(std::size_t(picture.width) * std::size_t(picture.height));
    for (std::size_t pixel = 0; pixel < luma.size(); ++pixel) {
        const std::uint8_t* rgb = &picture.rgb[pixel * 3];
        luma[pixel] = std::uint8_t((299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000);
    }
    return VxTestFrameNumber(luma.data(), picture.width, 1);
}

class CVxShownFrameCompileRoadTest : public RealContextTest { };

TEST_F(CVxShownFrameCompileRoadTest, EveryExportedFrameIsTheSourceFrameThatCoversItsTime)
{
    const SExport exports[] = {
        { { 30, 1 }, { 30, 1 }, "mp4" },
        { { 30, 1 }, { 30, 1 }, "mov" },
        { { 30, 1 }, { 25, 1 }, "mp4" },
        { { 25, 1 }, { 30, 1 }, "mov" },
        { { 30000, 1001 }, { 30, 1 }, "mp4" },
        { { 30, 1 }, { 30000, 1001 }, "mov" },
        { { 30000, 1001 }, { 30000, 1001 }, "mp4" },
    };
    for (const SExport& output : exports) {
        const std::string name = rateName(output.source) + "-to-" + rateName(output.output) + "." + output.container;
        SCOPED_TRACE(name);
        const STestVideoSpec source = ShownFrameSource(output.source.num, output.source.den);
        const std::string sourceName = "source-" + rateName(output.source) + ".mp4";
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf(sourceName), source));
        const std::vector<SShownFrameClip> clips = ShownFrameClips(source);
        SVxProjVideoSettings video;
        video.width = 320;
        video.height = 240;
        const CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, output.output, {}, 0);
        ASSERT_TRUE(timeline);
        CVxRefPtr<CVxProjVideoTrack> track;
        ASSERT_GE(timeline->appendVideoTrack(&track), 0);
        for (const SShownFrameClip& clip : clips) {
            ASSERT_GE(
                track->addClip(folder.pathOf(sourceName), clip.seqIn, clip.trimIn, clip.trimIn + kShownFrameClipLength),
                0);
        }
        const std::int64_t end = ShownFrameTimelineEnd(clips);
        ASSERT_EQ(timeline->getDuration(), end);
        CVxSettingsMap settings;
        settings.emplace(CVxString("fps-num"), CVxVariant(output.output.num));
        settings.emplace(CVxString("fps-den"), CVxVariant(output.output.den));
        ASSERT_TRUE(context->compileTimeline(
            timeline.get(), 0, end, CVxString::fromUtf8(folder.bytesOf(name).c_str()), 256, 1, 1.0f, settings, 0));
        const std::string completion = awaitCompileCompletion();
        ASSERT_NE(completion.find(" 0 '"), std::string::npos) << completion;
        contextCallback.clear();

        // The export's frames, at the times the compile renders.
        std::vector<std::int64_t> outputTimes;
        for (std::int64_t index = 0;; ++index) {
            const std::int64_t time = VxRescaleTime(index, { output.output.den, output.output.num }, { 1, 1000000 });
            if (time >= end)
                break;
            outputTimes.push_back(time);
        }
        const std::vector<SDecodedPicture> pictures = DecodePictures(folder.bytesOf(name));
        ASSERT_EQ(pictures.size(), outputTimes.size());
        for (std::size_t index = 0; index < pictures.size(); ++index) {
            const int expected = ShownFrameAt(source, clips, outputTimes[index]);
            if (expected >= 0)
                EXPECT_EQ(frameNumberOf(pictures[index]), expected)
                    << "output frame " << index << " at " << outputTimes[index];
        }
    }
}

} // namespace
