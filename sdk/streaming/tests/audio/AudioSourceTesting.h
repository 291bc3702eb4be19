#pragma once

// Test-only: the engine's own audio source among the recording components, fed with timelines of
// the model whose clips play generated tones, and the tones as the files hold them.

#include "CTemporaryFolder.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjTimeline.h"
#include "EngineTestFixture.h"
#include "IVxEngineMediaProbe.h"
#include "VxTestMedia.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CVxStreamingContext;

// A file of one tone track of 16-bit samples, WAV or (lossless, seeking to whole frames) FLAC.
struct STone {
    int sampleRate = 48000;
    int channels = 2;
    double frequency = 440.0;
    int durationMs = 3000;
    ETestAudioCodec codec = ETestAudioCodec::PcmS16;

    STestAudioTrack track() const { return { codec, sampleRate, channels, frequency }; }
    // Sample n of a channel as the file holds it, full scale 1; 0 outside the file.
    double fileSample(int channel, std::int64_t n) const;
    std::int64_t sampleCount() const { return std::int64_t(sampleRate) * durationMs / 1000; }
};

// Tells the timelines built with it of a sound device of one format; it knows nothing of files.
class CDeviceProbe : public IVxEngineMediaProbe {
public:
    explicit CDeviceProbe(const SVxAudioDeviceFormat& format)
        : m_format(format)
    {
    }
    int fileType(const CVxString&) const override { return 0; }
    bool firstAudioSampleRate(const CVxString&, std::int32_t*) const override { return false; }
    bool audioOutputDevice(SVxAudioDeviceInfo* device, std::vector<std::int32_t>* sampleRates) const override;

private:
    SVxAudioDeviceFormat m_format;
};

// The buffers one consumer received, joined: channel c's samples in order from the first one's time.
struct SReceivedAudio {
    std::int64_t firstTime = 0;
    int sampleFormat = -1;
    std::vector<std::vector<double>> channels;

    std::size_t size() const { return channels.empty() ? 0 : channels.front().size(); }
};
SReceivedAudio joinedAudio(const std::vector<SKeptAudio>& buffers);

class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The tone's file, made once per test binary.
    static CVxString toneFile(const STone& tone);
    // An audio-only timeline of the model (no default transitions) at the rate and channel count.
    CVxRefPtr<CVxProjTimeline> makeTimeline(int sampleRate = 48000, int channels = 2);
    static CVxRefPtr<CVxProjAudioTrack> addTrack(CVxProjTimeline& timeline);
    // Built for the engine and registered under the model's id. Engine flag 4: float audio.
    void registerModel(const CVxRefPtr<CVxProjTimeline>& timeline, std::int32_t engineFlags = 0,
        const IVxEngineMediaProbe* probe = nullptr);
    // What the file writer received from a compile of [start, end) once the source's end reached it.
    std::vector<SKeptAudio> compile(std::int32_t timelineId, std::int64_t start, std::int64_t end);
    // The first count buffers the output received from a playback from start, which is then stopped.
    std::vector<SKeptAudio> play(
        std::int32_t timelineId, std::int64_t start, std::size_t count, std::int32_t flags = 0);
    // The buffers of a component so far.
    std::vector<SKeptAudio> keptBy(const std::string& component) const;
    bool waitForKept(const std::string& component, std::size_t count);
    // Once this returns, the audio source has handled everything posted to it before: its next
    // buffer, which it posts to itself after handing one on, included.
    void settleAudioSource();

    CVxStreamingContext* context = nullptr;
    CTemporaryFolder folder;

private:
    // The engine's timelines call back into their models: those outlive the engine.
    std::vector<CVxRefPtr<CVxProjTimeline>> m_registered;
};

inline constexpr std::int64_t kMillisecond = 1000;
// The samples of every buffer the source delivers.
inline constexpr int kSourceWindow = 1024;

// The stream time of a sample of a stream's clock, as the source counts them.
std::int64_t timeOfSample(std::int64_t sample, int rate);

// Positions in a run of samples where the values differ from the expected ones by more than the
// tolerance, with what was found and expected; at most a few, for a readable failure.
std::string mismatchesOf(const std::vector<double>& found, std::int64_t firstSample,
    const std::function<double(std::int64_t)>& expected, double tolerance = 0.0);
