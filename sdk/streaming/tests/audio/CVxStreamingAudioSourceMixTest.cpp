// The samples the audio source delivers, compared with a direct computation from the tones in the
// files: tracks mixed, trims, gaps, starts in the middle, gains and fades, transitions, speeds,
// other rates and channel counts, nested timelines and clip filters.
#include "AudioSourceTesting.h"

#include "CVxEngineTimeline.h"
#include "CVxLightUnknown.h"
#include "CVxProjAudioFx.h"
#include "CVxProjClip.h"
#include "IVxCustomAudioEffectContext.h"
#include "IVxEffectContext.h"
#include "SVxClipCallback.h"
#include "SVxEngineTransition.h"
#include "VxAudioDeviceFormat.h"
#include "VxSampleFormat.h"
#include "VxStreamingRequestFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace {

constexpr int kRate = 48000;

const STone kToneA { kRate, 2, 440.0, 3000 };
const STone kToneB { kRate, 2, 300.0, 3000 };

// A clip's file samples on the timeline: timeline sample n plays file sample n - at + from while
// n lies in [at, at + count).
struct SPlacedTone {
    const STone& tone;
    std::int64_t at;
    std::int64_t from;
    std::int64_t count;

    double at_(int channel, std::int64_t n) const
    {
        return n >= at && n < at + count ? tone.fileSample(channel, n - at + from) : 0.0;
    }
};

double sumOf(const std::vector<SPlacedTone>& clips, int channel, std::int64_t n)
{
    double sum = 0.0;
    for (const SPlacedTone& clip : clips)
        sum += clip.at_(channel, n);
    return sum;
}

class AudioSourceMixTest : public AudioSourceTest {
protected:
    // Checks both channels of the received run against the expected values.
    static void expectSamples(const SReceivedAudio& received, std::int64_t firstSample,
        const std::function<double(int, std::int64_t)>& expected, double tolerance = 0.0)
    {
        ASSERT_EQ(received.channels.size(), 2u);
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(mismatchesOf(
                          received.channels[std::size_t(c)], firstSample,
                          [&](std::int64_t n) { return expected(c, n); }, tolerance),
                "")
                << "channel " << c;
        }
    }
};

// Two tracks: A plays [0.5 s, 2 s) of its file over [0, 1.5 s) and [0, 0.5 s) over [3 s, 3.5 s);
// B plays [0, 1.5 s) of its file over [1 s, 2.5 s); silence lies between 2.5 s and 3 s. A is FLAC,
// whose seeks land on the frame before the sample asked for.
TEST_F(AudioSourceMixTest, TracksMixSampleBySampleWithTheirTrimsAndGaps)
{
    const STone kToneA { kRate, 2, 440.0, 3000, ETestAudioCodec::Flac };
    const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline();
    const CVxRefPtr<CVxProjAudioTrack> first = addTrack(*timeline);
    const CVxRefPtr<CVxProjAudioTrack> second = addTrack(*timeline);
    ASSERT_GE(first->addClip(toneFile(kToneA), 0, 500 * kMillisecond, 2000 * kMillisecond), 0);
    ASSERT_GE(first->addClip(toneFile(kToneA), 3000 * kMillisecond, 0, 500 * kMillisecond), 0);
    ASSERT_GE(second->addClip(toneFile(kToneB), 1000 * kMillisecond, 0, 1500 * kMillisecond), 0);
    registerModel(timeline);
    const std::vector<SPlacedTone> clips { { kToneA, 0, 24000, 72000 }, { kToneA, 144000, 0, 24000 },
        { kToneB, 48000, 0, 72000 } };

    struct SCase {
        std::int64_t start;
        std::int64_t firstSample;
    };
    // A start inside a window goes back to the window's first sample.
    const SCase cases[]
        = { { 0, 0 }, { 1200 * kMillisecond, 56 * kSourceWindow }, { 2700 * kMillisecond, 126 * kSourceWindow } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.start);
        journal->clear();
        const std::vector<SKeptAudio> buffers = compile(timeline->timelineId(), c.start, 3500 * kMillisecond);
        ASSERT_FALSE(buffers.empty());
        for (std::size_t i = 0; i < buffers.size(); ++i) {
            EXPECT_EQ(buffers[i].samples->GetActualSampleCount(), kSourceWindow);
            EXPECT_EQ(buffers[i].streamTime, timeOfSample(c.firstSample + std::int64_t(i) * kSourceWindow, kRate));
        }
        // Whole windows up to the one that holds the end.
        EXPECT_EQ(
            buffers.size(), std::size_t((168000 + kSourceWindow - 1) / kSourceWindow - c.firstSample / kSourceWindow));
        const SReceivedAudio received = joinedAudio(buffers);
        EXPECT_EQ(received.sampleFormat, VxSampleFormatS16);
        expectSamples(received, c.firstSample, [&](int ch, std::int64_t n) { return sumOf(clips, ch, n); });
    }
}

// A clip's gain and fades reach every sample as the gain the clip reports at that sample's time:
// a fade rises and falls smoothly, not in steps at each window.
TEST_F(AudioSourceMixTest, ClipGainAndFadesScaleEverySampleByTheGainAtItsTime)
{
    const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline();
    CVxRefPtr<CVxProjClip> clip;
    ASSERT_GE(addTrack(*timeline)->addClip(toneFile(kToneA), 0, 0, 2000 * kMillisecond, &clip), 0);
    clip->setVolumeGain(0.5f, 0.25f);
    clip->setAudioFadeInDuration(500 * kMillisecond);
    clip->setAudioFadeOutDuration(500 * kMillisecond);
    registerModel(timeline);
    SVxClipCallback* callback = clip->clipCallback();
    const auto gainAt = [callback](std::int64_t time, int channel) {
        float gains[2] = { 1.0f, 1.0f };
        callback->getVolumeAtTime(&gains[0], &gains[1], time);
        return gains[channel];
    };
    ASSERT_LT(gainAt(0, 0), gainAt(250 * kMillisecond, 0));
    ASSERT_EQ(gainAt(1000 * kMillisecond, 0), 0.5f);
    ASSERT_EQ(gainAt(1000 * kMillisecond, 1), 0.25f);

    const SReceivedAudio received = joinedAudio(compile(timeline->timelineId(), 0, 2000 * kMillisecond));
    ASSERT_EQ(received.size(), std::size_t(94 * kSourceWindow));
    // To within the 16-bit rounding of the weighed samples.
    expectSamples(
        received, 0,
        [&](int channel, std::int64_t n) {
            if (n >= 96000)
                return 0.0;
            return kToneA.fileSample(channel, n) * gainAt(timeOfSample(n, kRate), channel);
        },
        1.5 / 32768);
}

// Two touching clips with an "Audio Fading" transition: inside its window every sample mixes the
// outgoing clip (read on past its out point) and the incoming one (read from before its in point)
// at the progress of that sample's time, whatever window it falls in.
TEST_F(AudioSourceMixTest, ATransitionCrossfadesTheClipsSampleBySample)
{
    const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline();
    const CVxRefPtr<CVxProjAudioTrack> track = addTrack(*timeline);
    ASSERT_GE(track->appendClipTrimmed(toneFile(kToneA), 0, 1500 * kMillisecond), 0);
    ASSERT_GE(track->appendClipTrimmed(toneFile(kToneB), 1000 * kMillisecond, 2500 * kMillisecond), 0);
    ASSERT_TRUE(track->setBuiltinTransition(0, "Audio Fading"));
    registerModel(timeline);
    std::vector<CVxEngineClip*> clips;
    engine->timelineById(timeline->timelineId())->audioClipsAt(1500 * kMillisecond, &clips);
    ASSERT_EQ(clips.size(), 2u);
    const SVxEngineTransition* transition = clips[0]->outgoing ? clips[0]->outgoing : clips[1]->outgoing;
    ASSERT_NE(transition, nullptr);
    const std::int64_t in = transition->effectIn;
    const std::int64_t out = transition->effectOut;
    // Half the transition's second on each side of the cut.
    ASSERT_EQ(in, 1000 * kMillisecond);
    ASSERT_EQ(out, 2000 * kMillisecond);

    const SReceivedAudio received = joinedAudio(compile(timeline->timelineId(), 0, 3000 * kMillisecond));
    // The incoming clip's file sample at timeline sample n: its in point 1.5 s plays 1 s of it.
    const auto incoming = [](int channel, std::int64_t n) { return kToneB.fileSample(channel, n - 24000); };
    // To within the 16-bit rounding of the two weighed clips.
    expectSamples(
        received, 0,
        [&](int channel, std::int64_t n) {
            const std::int64_t time = timeOfSample(n, kRate);
            if (time < in)
                return kToneA.fileSample(channel, n);
            if (time >= out)
                return n < 144000 ? incoming(channel, n) : 0.0;
            const double progress = double(time - in) / double(out - in);
            return kToneA.fileSample(channel, n) * (1 - progress) + incoming(channel, n) * progress;
        },
        2.5 / 32768);
}

// A file of another rate and a constant speed both go through the clip's resampler: timeline
// sample n plays the file at n * speed * file rate / mixing rate.
TEST_F(AudioSourceMixTest, OtherRatesAndSpeedsFollowTheToneThroughTheResampler)
{
    struct SCase {
        STone tone;
        double speed;
    };
    const SCase cases[] = {
        { { 44100, 2, 440.0, 3000 }, 1.0 },
        { { 32000, 2, 440.0, 3000 }, 1.0 },
        { kToneA, 2.0 },
        { kToneA, 0.5 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.tone.sampleRate) + " Hz at speed " + std::to_string(c.speed));
        const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline();
        const CVxRefPtr<CVxProjAudioTrack> track = addTrack(*timeline);
        if (c.speed == 1.0)
            ASSERT_GE(track->addClip(toneFile(c.tone), 0, 0, 2000 * kMillisecond), 0);
        else
            ASSERT_GE(track->addClipWithSpeed(toneFile(c.tone), 0, c.speed, false), 0);
        registerModel(timeline);
        journal->clear();
        const SReceivedAudio received = joinedAudio(compile(timeline->timelineId(), 0, 1000 * kMillisecond));
        ASSERT_EQ(received.size(), std::size_t(47 * kSourceWindow));
        const double step = c.speed * c.tone.sampleRate / kRate;
        // The resampler's filter settles over its first samples.
        std::vector<std::vector<double>> settled = received.channels;
        for (std::vector<double>& channel : settled)
            channel = std::vector<double>(channel.begin() + 64, channel.begin() + 48000);
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_EQ(mismatchesOf(
                          settled[std::size_t(channel)], 64,
                          [&](std::int64_t n) {
                              const double x = double(n) * step;
                              const auto below = std::int64_t(std::floor(x));
                              const double weight = x - double(below);
                              return (1 - weight) * VxTestToneSample(c.tone.track(), channel, below)
                                  + weight * VxTestToneSample(c.tone.track(), channel, below + 1);
                          },
                          0.005),
                "")
                << "channel " << channel;
        }
    }
}

// A mono file sounds on both channels at equal power (FFmpeg's sqrt(1/2) for a lone centre): in
// playback the output conversion makes stereo of a mono mix; in a compile the mixer makes stereo
// of it beside a stereo track.
TEST_F(AudioSourceMixTest, AMonoClipSoundsOnBothChannels)
{
    const STone mono { kRate, 1, 440.0, 3000 };
    const auto panned = [&mono](std::int64_t n) { return mono.fileSample(0, n) * M_SQRT1_2; };
    const double tolerance = 2.0 / 32768;
    const CDeviceProbe device({ 2, 16, kRate, VxAudioSampleTypeSignedInt });
    {
        const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline();
        ASSERT_GE(addTrack(*timeline)->addClip(toneFile(mono), 0, 0, 2000 * kMillisecond), 0);
        registerModel(timeline, 0, &device);
        const SReceivedAudio received = joinedAudio(play(timeline->timelineId(), 0, 20, VxPlaybackNoVideo));
        EXPECT_EQ(received.sampleFormat, VxSampleFormatS16);
        expectSamples(
            received, 0, [&](int, std::int64_t n) { return panned(n); }, tolerance);
    }
    journal->clear();
    {
        const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline();
        ASSERT_GE(addTrack(*timeline)->addClip(toneFile(mono), 0, 0, 1000 * kMillisecond), 0);
        ASSERT_GE(addTrack(*timeline)->addClip(toneFile(kToneB), 0, 0, 1000 * kMillisecond), 0);
        registerModel(timeline);
        const SReceivedAudio received = joinedAudio(compile(timeline->timelineId(), 0, 1000 * kMillisecond));
        expectSamples(
            received, 0,
            [&](int channel, std::int64_t n) { return n < 48000 ? panned(n) + kToneB.fileSample(channel, n) : 0.0; },
            tolerance);
    }
}

// Mixed as floats for a 16-bit device: the output conversion gives back the files' integers.
TEST_F(AudioSourceMixTest, FloatMixesReachA16BitDeviceUnchanged)
{
    const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline();
    ASSERT_GE(addTrack(*timeline)->addClip(toneFile(kToneA), 0, 0, 2000 * kMillisecond), 0);
    const CDeviceProbe device({ 2, 16, kRate, VxAudioSampleTypeSignedInt });
    registerModel(timeline, 4, &device);
    ASSERT_EQ(engine->timelineById(timeline->timelineId())->outputAudioFormat().sampleFormat, VxSampleFormatFloat);
    const SReceivedAudio received = joinedAudio(play(timeline->timelineId(), 0, 20, VxPlaybackNoVideo));
    EXPECT_EQ(received.sampleFormat, VxSampleFormatS16);
    expectSamples(received, 0, [](int channel, std::int64_t n) { return kToneA.fileSample(channel, n); });
}

// A clip that plays [0.25 s, 1 s) of another timeline from 0.5 s on sounds that timeline's clip.
TEST_F(AudioSourceMixTest, ANestedTimelineSoundsThroughItsClip)
{
    const CVxRefPtr<CVxProjTimeline> child = makeTimeline();
    ASSERT_GE(addTrack(*child)->addClip(toneFile(kToneA), 0, 0, 1000 * kMillisecond), 0);
    const CVxRefPtr<CVxProjTimeline> parent = makeTimeline();
    ASSERT_GE(
        addTrack(*parent)->addTimelineClip(child.get(), 500 * kMillisecond, 250 * kMillisecond, 1000 * kMillisecond),
        0);
    registerModel(child);
    registerModel(parent);
    const SReceivedAudio received = joinedAudio(compile(parent->timelineId(), 0, 1500 * kMillisecond));
    const SPlacedTone placed { kToneA, 24000, 12000, 36000 };
    expectSamples(received, 0, [&](int channel, std::int64_t n) { return placed.at_(channel, n); });
}

// Negates 16-bit samples and notes the times of each render.
class CNegatingRenderer : public CVxLightUnknown, public IVxCustomAudioEffectRenderer {
public:
    VX_DECLARE_IUNKNOWN

    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override { *out = { VxSampleFormatS16 }; }
    VxResult Render(IVxAudioSamples* const* inputs, std::uint32_t, std::int32_t, IVxAudioSamples** out,
        IVxAudioSamplesAllocator* allocator, std::int64_t currentTime, std::int64_t startTime,
        std::int64_t endTime) override
    {
        IVxAudioSamples* input = inputs[0];
        if (allocator->Allocate(input->GetSampleFormat(), input->GetSampleRate(), input->GetActualSampleCount(),
                input->GetChannelCount(), out)
            < 0)
            return VxResultOutOfMemory;
        (*out)->SetActualSampleCount(std::uint32_t(input->GetActualSampleCount()));
        SVxAudioPlanes from;
        SVxAudioPlanes to;
        input->GetDataPlanes(&from);
        (*out)->GetDataPlanes(&to);
        for (int i = 0; i < input->GetActualSampleCount() * input->GetChannelCount(); ++i)
            reinterpret_cast<std::int16_t*>(to.planes[0])[i]
                = std::int16_t(-reinterpret_cast<const std::int16_t*>(from.planes[0])[i]);
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_times.push_back({ currentTime, startTime, endTime });
        return VxResultSuccess;
    }
    VxResult Flush(IVxAudioSamplesAllocator*, void*, IVxAudioSamples** out) override
    {
        *out = nullptr;
        return VxResultSuccess;
    }

    std::vector<std::array<std::int64_t, 3>> times() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_times;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::array<std::int64_t, 3>> m_times;
};

// A clip's audio filter renders every piece the clip reads, with the piece's time and the clip's
// range.
TEST_F(AudioSourceMixTest, AClipFilterRendersEachPieceWithItsTimes)
{
    const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline();
    CVxRefPtr<CVxProjClip> clip;
    ASSERT_GE(addTrack(*timeline)->addClip(toneFile(kToneA), 0, 0, 1000 * kMillisecond, &clip), 0);
    CVxRefPtr<CVxProjAudioFx> filter;
    ASSERT_TRUE(clip->appendAudioFx("Audio Custom Effect", &filter));
    CVxComPtr<IVxEffectContext> effectContext;
    filter->effectInstance()->getEffectObject(&effectContext, true);
    ASSERT_TRUE(effectContext);
    void* found = nullptr;
    ASSERT_GE(effectContext->QueryInterface(IID_IVxCustomAudioEffectContext, &found), 0);
    const CVxComPtr<IVxCustomAudioEffectContext> custom(static_cast<IVxCustomAudioEffectContext*>(found));
    const CVxComPtr<CNegatingRenderer> renderer(new CNegatingRenderer);
    custom->SetRenderer(renderer.get());
    registerModel(timeline);

    const SReceivedAudio received = joinedAudio(compile(timeline->timelineId(), 0, 1000 * kMillisecond));
    expectSamples(
        received, 0, [](int channel, std::int64_t n) { return n < 48000 ? -kToneA.fileSample(channel, n) : 0.0; });
    const std::vector<std::array<std::int64_t, 3>> times = renderer->times();
    ASSERT_FALSE(times.empty());
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_EQ(times[i][0], timeOfSample(std::int64_t(i) * kSourceWindow, kRate)) << i;
        EXPECT_EQ(times[i][1], 0);
        EXPECT_EQ(times[i][2], 1000 * kMillisecond);
    }
    custom->SetRenderer(nullptr);
}

} // namespace
