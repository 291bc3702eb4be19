// The frame a time shows is the one that covers it, played, sought or compiled: the last frame of the
// clip's source starting no later than the source time (and the millisecond after it, the unit of
// the application's truncated times). Clips start off the output's frame grid, with trims on a
// frame, a millisecond short of one (a cut at the editor's truncated thirtieths) and inside one,
// over sources and timelines of 25, 30 and 29.97 frames a second; played with and without the
// preloader, whose readers wait at a clip's first frame, and sought.
#include "VideoSourceTesting.h"

#include "ShownFrameTesting.h"
#include "VxRescaleTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SRatePair {
    SVxRational source;
    SVxRational output;
};

std::string nameOf(SVxRational rate)
{
    return std::to_string(rate.num) + "-" + std::to_string(rate.den);
}

class CVxStreamingVideoSourceShownFrameTest : public VideoSourceTest {
protected:
    // The source's clips on a timeline of the output rate, and the source.
    STestVideoSpec registerShownFrameClips(const SRatePair& rates, std::vector<SShownFrameClip>* clips)
    {
        const STestVideoSpec source = ShownFrameSource(rates.source.num, rates.source.den);
        const CVxString path = ownTestVideo("source-" + nameOf(rates.source) + ".mp4", source.frameCount, rates.source);
        *clips = ShownFrameClips(source);
        CVxEngineTimelineBuilder builder = builderOf(320, 240, 0, rates.output);
        const std::uint32_t track = builder.addVideoTrack(nullptr);
        for (const SShownFrameClip& clip : *clips) {
            EXPECT_TRUE(builder.addVideoClip(track, path, clip.seqIn, clip.seqIn + kShownFrameClipLength, clip.trimIn,
                clip.trimIn + kShownFrameClipLength, false, callbackFor(path), 0));
        }
        registerBuilt(1, builder);
        return source;
    }
    static std::int64_t outputFrameTime(SVxRational rate, std::int64_t index)
    {
        return VxRescaleTime(index, { rate.den, rate.num }, { 1, 1000000 });
    }
};

const SRatePair kRates[] = {
    { { 30, 1 }, { 30, 1 } },
    { { 30, 1 }, { 25, 1 } },
    { { 25, 1 }, { 30, 1 } },
    { { 30000, 1001 }, { 30, 1 } },
    { { 30, 1 }, { 30000, 1001 } },
    { { 25, 1 }, { 25, 1 } },
};

TEST_F(CVxStreamingVideoSourceShownFrameTest, PlaybackShowsEachClipFromItsFirstFrameWhereverItStarts)
{
    for (const SRatePair& rates : kRates) {
        for (const std::int32_t flags : { 0, kNoPreloader }) {
            SCOPED_TRACE("source " + nameOf(rates.source) + ", output " + nameOf(rates.output)
                + (flags ? ", no preloader" : ", preloaded"));
            journal = std::make_shared<CEngineJournal>();
            makeSourceEngine();
            std::vector<SShownFrameClip> clips;
            const STestVideoSpec source = registerShownFrameClips(rates, &clips);
            // The output frames over the clips, which alone give the source frames.
            std::size_t frames = 0;
            const std::int64_t end = ShownFrameTimelineEnd(clips);
            for (std::int64_t index = 0, time = 0; time < end; time = outputFrameTime(rates.output, ++index))
                frames += ShownFrameAt(source, clips, time) >= 0 ? 1 : 0;
            playAndWait(1, 0, -1, frames, flags);
            engine->stop(0);
            int checked = 0;
            for (const auto& [time, number] : frameNumbersByTime()) {
                const int expected = ShownFrameAt(source, clips, time);
                if (expected < 0)
                    continue;
                EXPECT_EQ(number, expected) << "at " << time;
                ++checked;
            }
            EXPECT_EQ(checked, int(frames));
        }
    }
}

TEST_F(CVxStreamingVideoSourceShownFrameTest, ASeekShowsTheFrameThatCoversItsTime)
{
    for (const SRatePair& rates : kRates) {
        SCOPED_TRACE("source " + nameOf(rates.source));
        journal = std::make_shared<CEngineJournal>();
        makeSourceEngine();
        std::vector<SShownFrameClip> clips;
        const STestVideoSpec source = registerShownFrameClips(rates, &clips);
        // The editor's truncated thirtieths and times between them, forwards and back, twice each.
        std::vector<std::int64_t> times;
        for (const SShownFrameClip& clip : clips) {
            for (const std::int64_t offset : { 0, 33000, 66000, 100000, 133000, 20000, 250000, 240000, 33000, 33000 })
                times.push_back(clip.seqIn / 1000 * 1000 + offset);
        }
        for (const std::int64_t time : times) {
            const std::size_t before = input().frames().size();
            seekAndWait(1, time);
            ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) { return in.frames().size() > before; }));
            EXPECT_EQ(input().frames().back().frameNumber, ShownFrameAt(source, clips, time)) << "at " << time;
        }
    }
}

} // namespace
