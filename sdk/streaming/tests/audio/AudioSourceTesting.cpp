#include "AudioSourceTesting.h"

#include "AudioReaderTesting.h"
#include "CVxStreamingComponentFactory.h"
#include "CVxStreamingContext.h"
#include "SVxProjTimelineSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// The recording components with the engine's own audio source.
class CAudioSourceFactory : public CRecordingFactory {
public:
    using CRecordingFactory::CRecordingFactory;
    std::unique_ptr<CVxStreamingComponent> createAudioSource(CVxStreamingEngine* engine) override
    {
        return CVxStreamingComponentFactory().createAudioSource(engine);
    }
};

std::string toneName(const STone& tone)
{
    return "tone_" + std::to_string(tone.sampleRate) + "_" + std::to_string(tone.channels) + "_"
        + std::to_string(int(tone.frequency)) + "_" + std::to_string(tone.durationMs)
        + (tone.codec == ETestAudioCodec::Flac ? ".flac" : ".wav");
}

} // namespace

double STone::fileSample(int channel, std::int64_t n) const
{
    if (n < 0 || n >= sampleCount())
        return 0.0;
    return double(std::lrint(VxTestToneSample(track(), channel, n) * 32767.0)) / 32768.0;
}

bool CDeviceProbe::audioOutputDevice(SVxAudioDeviceInfo* device, std::vector<std::int32_t>* sampleRates) const
{
    device->preferredFormat = m_format;
    device->supportedSampleSizes = { m_format.sampleSize };
    *sampleRates = { m_format.sampleRate };
    return true;
}

SReceivedAudio joinedAudio(const std::vector<SKeptAudio>& buffers)
{
    SReceivedAudio joined;
    if (buffers.empty())
        return joined;
    joined.firstTime = buffers.front().streamTime;
    joined.sampleFormat = buffers.front().samples->GetSampleFormat();
    joined.channels.resize(std::size_t(buffers.front().samples->GetChannelCount()));
    for (const SKeptAudio& buffer : buffers) {
        IVxAudioSamples* samples = buffer.samples.get();
        for (std::size_t c = 0; c < joined.channels.size(); ++c) {
            for (int i = 0; i < samples->GetActualSampleCount(); ++i)
                joined.channels[c].push_back(sampleValueOf(samples, int(c), i));
        }
    }
    return joined;
}

void AudioSourceTest::SetUp()
{
    EngineTest::SetUp();
    context = VxInitStreamingContext(nullptr, 0);
    ASSERT_NE(context, nullptr);
    engine = CVxStreamingEngine::create(0, std::make_unique<CAudioSourceFactory>(journal, true));
    ASSERT_NE(engine, nullptr);
    engine->setEngineCallback(&callback);
}

void AudioSourceTest::TearDown()
{
    engine.reset();
    m_registered.clear();
    CVxStreamingContext::destroyInstance();
    EngineTest::TearDown();
}

CVxString AudioSourceTest::toneFile(const STone& tone)
{
    STestAudioSpec media;
    media.container = tone.codec == ETestAudioCodec::Flac ? "flac" : "wav";
    media.tracks = { tone.track() };
    media.durationMs = tone.durationMs;
    return audioFile(toneName(tone), media);
}

CVxRefPtr<CVxProjTimeline> AudioSourceTest::makeTimeline(int sampleRate, int channels)
{
    SVxProjVideoSettings video;
    video.width = std::uint32_t(resolution.width);
    video.height = std::uint32_t(resolution.height);
    SVxProjAudioSettings audio;
    audio.sampleRate = sampleRate;
    audio.channelCount = channels;
    return context->createTimeline(
        video, { 25, 1 }, audio, VxProjTimelineAudioCountsFlag | VxProjTimelineNoDefaultTransitionFlag);
}

CVxRefPtr<CVxProjAudioTrack> AudioSourceTest::addTrack(CVxProjTimeline& timeline)
{
    CVxRefPtr<CVxProjAudioTrack> track;
    timeline.appendAudioTrack(&track);
    EXPECT_NE(track.get(), nullptr);
    return track;
}

void AudioSourceTest::registerModel(
    const CVxRefPtr<CVxProjTimeline>& timeline, std::int32_t engineFlags, const IVxEngineMediaProbe* probe)
{
    const SVxProjAudioSettings& audio = timeline->audioSettings();
    CVxEngineTimelineBuilder builder(
        resolution, { 25, 1 }, 0, audio.sampleRate, audio.channelCount, timeline->timelineCallback(), engineFlags);
    timeline->buildEngineTimeline(&builder);
    ASSERT_TRUE(engine->registerTimeline(&builder, timeline->timelineId(), probe));
    m_registered.push_back(timeline);
}

std::vector<SKeptAudio> AudioSourceTest::compile(std::int32_t timelineId, std::int64_t start, std::int64_t end)
{
    CVxSettingsMap settings;
    EXPECT_TRUE(engine->compileTimeline(
        timelineId, start, end, folder.pathOf("movie.mp4"), resolution, { 25, 1 }, &settings, 0));
    EXPECT_TRUE(pumpUntil([&] { return !journal->lines({ "file writer 1005" }).empty(); })) << "no end of the audio";
    engine->stop(0);
    return keptBy("file writer");
}

std::vector<SKeptAudio> AudioSourceTest::play(
    std::int32_t timelineId, std::int64_t start, std::size_t count, std::int32_t flags)
{
    EXPECT_TRUE(engine->playbackTimeline(timelineId, start, -1, 1, resolution, 0, nullptr, flags));
    EXPECT_TRUE(waitForKept("output", count));
    engine->stop(0);
    std::vector<SKeptAudio> kept = keptBy("output");
    if (kept.size() > count)
        kept.resize(count);
    return kept;
}

std::vector<SKeptAudio> AudioSourceTest::keptBy(const std::string& component) const
{
    std::vector<SKeptAudio> kept;
    for (SKeptAudio& buffer : journal->keptAudio()) {
        if (buffer.component == component)
            kept.push_back(std::move(buffer));
    }
    return kept;
}

bool AudioSourceTest::waitForKept(const std::string& component, std::size_t count)
{
    return pumpUntil([&] { return keptBy(component).size() >= count; });
}

void AudioSourceTest::settleAudioSource()
{
    for (int i = 0; i < 2; ++i)
        engine->reclaimComponent(engine->audioSource(), 0, false);
}

std::int64_t timeOfSample(std::int64_t sample, int rate)
{
    return std::llround(double(sample) * 1e6 / rate);
}

std::string mismatchesOf(const std::vector<double>& found, std::int64_t firstSample,
    const std::function<double(std::int64_t)>& expected, double tolerance)
{
    std::ostringstream text;
    int reported = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::int64_t n = firstSample + std::int64_t(i);
        const double wanted = expected(n);
        if (std::abs(found[i] - wanted) <= tolerance)
            continue;
        if (reported++ < 5)
            text << "sample " << n << ": " << found[i] << " instead of " << wanted << "\n";
    }
    if (reported > 5)
        text << reported << " in all\n";
    return text.str();
}
