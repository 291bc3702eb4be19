// Two trimmed clips whose sound, a quiet tone, beeps just outside their trims, joined at a cut and
// compiled through the streaming context's real components: a hard cut plays only the kept sound,
// so the beeps the trims cut away stay silent, while a picture transition's crossfade still reaches
// past the trims and lets them sound at its weights; at neither does the exported waveform step
// across the cut further than the tone itself does, though the tone's phase jumps there.
#include "CVxProjVideoTrack.h"
#include "RoadTesting.h"
#include "SVxProjTimelineSettings.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int64_t kBeepLength = 50000;
// The source's beeps: one 0.1 s before the second clip's trim in, one 0.1 s after the first
// clip's trim out; each is kept by the other clip.
constexpr std::int64_t kEarlyBeep = 900000;
constexpr std::int64_t kLateBeep = 3100000;
// The first clip keeps [0.5 s, 3 s) of the source, the second [1 s, 3.5 s): the cut is at 2.5 s.
constexpr std::int64_t kFirstTrimIn = 500000;
constexpr std::int64_t kFirstTrimOut = 3000000;
constexpr std::int64_t kSecondTrimIn = 1000000;
constexpr std::int64_t kSecondTrimOut = 3500000;
constexpr std::int64_t kCut = kFirstTrimOut - kFirstTrimIn;
constexpr std::int64_t kEnd = kCut + kSecondTrimOut - kSecondTrimIn;
// A quarter of a period more than a whole number of them per second: the first clip leaves the
// tone at a trough, the second takes it up at a peak.
constexpr double kToneHertz = 441.25;
constexpr double kToneLevel = 0.05;
constexpr double kBeepHertz = 1500;
constexpr double kRoadPi = 3.14159265358979323846;

class CVxCutSoundRoadTest : public RealContextTest {
protected:
    void SetUp() override
    {
        RealContextTest::SetUp();
        STestVideoSpec recipe;
        recipe.frameCount = 100;
        recipe.withAudio = true;
        recipe.audio.samples = [](int, std::int64_t n) {
            const double seconds = double(n) / 48000;
            const bool beeping = (seconds >= kEarlyBeep / 1e6 && seconds < (kEarlyBeep + kBeepLength) / 1e6)
                || (seconds >= kLateBeep / 1e6 && seconds < (kLateBeep + kBeepLength) / 1e6);
            return kToneLevel * std::sin(2 * kRoadPi * kToneHertz * seconds)
                + (beeping ? 0.25 * std::sin(2 * kRoadPi * kBeepHertz * seconds) : 0.0);
        };
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("beeps.mp4"), recipe));
    }
    // The two clips at the cut, with the default transition between them or none.
    CVxRefPtr<CVxProjTimeline> makeTimeline(bool pictureTransition)
    {
        SVxProjVideoSettings video;
        video.width = 320;
        video.height = 240;
        const std::int32_t flags = pictureTransition ? 0 : VxProjTimelineNoDefaultTransitionFlag;
        CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, flags);
        if (!timeline)
            return nullptr;
        CVxRefPtr<CVxProjVideoTrack> track;
        EXPECT_GE(timeline->appendVideoTrack(&track), 0);
        const CVxString path = folder.pathOf("beeps.mp4");
        EXPECT_GE(track->appendClipTrimmed(path, kFirstTrimIn, kFirstTrimOut), 0);
        EXPECT_GE(track->appendClipTrimmed(path, kSecondTrimIn, kSecondTrimOut), 0);
        EXPECT_EQ(track->getTransitionBySourceClipIndex(0) != nullptr, pictureTransition);
        return timeline;
    }
    // The left channel of the export, or empty when the compile failed.
    std::vector<double> compile(CVxProjTimeline* timeline, const std::string& name)
    {
        const std::string path = folder.bytesOf(name);
        if (!context->compileTimeline(timeline, 0, kEnd, CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0))
            return {};
        const std::string completion = awaitCompileCompletion();
        contextCallback.clear();
        EXPECT_NE(completion.find(" 0 '"), std::string::npos) << completion;
        m_sampleRate = int(NumberField(FirstStreamOf(ProbeMediaFile(path), "audio"), "sample_rate"));
        const std::vector<std::vector<double>> channels = DecodeAudio(path);
        return channels.empty() ? std::vector<double>() : channels.front();
    }
    // How loud the beeps' frequency is in the export over a beep's length from the time, with 10 ms
    // of room each side: the amplitude of the sine and cosine that fit it.
    double levelAt(const std::vector<double>& sound, std::int64_t time) const
    {
        const std::int64_t first = std::max<std::int64_t>(time - 10000, 0) * m_sampleRate / 1000000;
        const std::int64_t count = (kBeepLength + 20000) * m_sampleRate / 1000000;
        double inPhase = 0;
        double quadrature = 0;
        for (std::int64_t n = first; n < first + count && n < std::int64_t(sound.size()); ++n) {
            const double phase = 2 * kRoadPi * kBeepHertz * double(n) / m_sampleRate;
            inPhase += sound[std::size_t(n)] * std::cos(phase);
            quadrature += sound[std::size_t(n)] * std::sin(phase);
        }
        return 2 * std::hypot(inPhase, quadrature) / double(count);
    }
    // The largest step between two samples of the export over [from, to).
    double largestStep(const std::vector<double>& sound, std::int64_t from, std::int64_t to) const
    {
        double largest = 0;
        for (std::int64_t n = from * m_sampleRate / 1000000 + 1; n < to * m_sampleRate / 1000000; ++n)
            largest = std::max(largest, std::fabs(sound[std::size_t(n)] - sound[std::size_t(n - 1)]));
        return largest;
    }

private:
    int m_sampleRate = 0;
};

TEST_F(CVxCutSoundRoadTest, AHardCutPlaysOnlyTheKeptSoundAndATransitionStillCrossfadesPastTheTrims)
{
    // Where each beep plays or would play in the export.
    const std::int64_t keptEarly = kEarlyBeep - kFirstTrimIn;
    const std::int64_t keptLate = kCut + kLateBeep - kSecondTrimIn;
    const std::int64_t trimmedEarly = kCut + kEarlyBeep - kSecondTrimIn;
    const std::int64_t trimmedLate = kLateBeep - kFirstTrimIn;
    const struct {
        bool pictureTransition;
        // The trimmed beeps' level against the kept ones'.
        double least;
        double most;
    } cases[] = {
        { false, 0.0, 0.01 },
        // The default second-long fade weighs each trimmed beep by about 0.4.
        { true, 0.3, 0.55 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictureTransition ? "fade" : "hard cut");
        const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline(c.pictureTransition);
        ASSERT_TRUE(timeline);
        const std::vector<double> sound = compile(timeline.get(), c.pictureTransition ? "fade.mp4" : "cut.mp4");
        ASSERT_FALSE(sound.empty());
        const double kept = std::min(levelAt(sound, keptEarly), levelAt(sound, keptLate));
        ASSERT_GT(kept, 0.05);
        for (const std::int64_t trimmed : { trimmedEarly, trimmedLate }) {
            EXPECT_GE(levelAt(sound, trimmed) / kept, c.least) << "at " << trimmed;
            EXPECT_LE(levelAt(sound, trimmed) / kept, c.most) << "at " << trimmed;
        }
        const double own = largestStep(sound, kCut - 300000, kCut - 200000);
        ASSERT_GT(own, 0.0);
        const double step = largestStep(sound, kCut - 10000, kCut + 10000);
        EXPECT_LE(step, 2.0 * own) << "a step of " << step << " across the cut where the tone takes " << own;
        context->removeTimeline(timeline.get());
    }
}

} // namespace
