#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioEffect.h"
#include "IVxAudioSamples.h"
#include "IVxAudioSamplesAllocator.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "LoggerTest.h"

#include <array>
#include <functional>
#include <vector>

// A sample value as a function of channel and frame, in [-1, 1].
using VxTestWave = std::function<double(int channel, int frame)>;

// A sine per channel: channel c at frequency (c + 1) x hertz, amplitude amplitude, 48 kHz.
VxTestWave ToneWave(double hertz = 440.0, double amplitude = 0.8);

// The amplitude of a sine of the frequency in values[begin, end), fitted by least squares to a sine
// and a cosine, so that the window need not hold whole periods.
double ToneAmplitude(const std::vector<double>& values, double hertz, int rate, std::size_t begin, std::size_t end);

// Built-in audio effects on host sample buffers: the effect by name, its settings, buffers of any
// format filled from a wave and sample values read back in [-1, 1].
class AudioEffectTest : public LoggerTest {
public:
    static constexpr int kRate = 48000;

    // Input made from a wave and handed over in pieces of at most chunk frames.
    struct SChunkedInput {
        int format = 0;
        int channels = 0;
        int frames = 0;
        int chunk = 0;
        int rate = kRate;
    };

protected:
    void SetUp() override;

    CVxComPtr<IVxAudioEffect> CreateAudioEffect(const char* name);
    static CVxComPtr<IVxEffectSettings> CreateSettings(IVxAudioEffect* effect);
    // Null for an effect without contexts.
    static CVxComPtr<IVxEffectContext> CreateContext(IVxAudioEffect* effect);

    // A buffer of frames frames at the rate, each sample the wave quantised to the format as FFmpeg
    // does.
    CVxComPtr<IVxAudioSamples> Samples(int format, int channels, int frames, const VxTestWave& wave, int rate = kRate);
    // The render's output; result gets the render's answer.
    static CVxComPtr<IVxAudioSamples> Render(IVxAudioEffect* effect, const std::vector<IVxAudioSamples*>& inputs,
        IVxEffectSettings* settings, VxResult* result, IVxEffectContext* context = nullptr, std::int32_t flags = 0);

    // The wave rendered piece by piece, every render expected to succeed and to keep the input's
    // format, rate and channels; each channel of the outputs joined (a render may give none).
    std::vector<std::vector<double>> RenderInChunks(IVxAudioEffect* effect, IVxEffectSettings* settings,
        IVxEffectContext* context, const SChunkedInput& input, const VxTestWave& wave);
    // Per case, fresh settings with what configure sets and one float parameter, and whether the
    // effect is then expected to hand a short stereo float input on unchanged (as index 0).
    struct SPassThroughCase {
        std::int32_t id = 0;
        double value = 0;
        bool passes = false;
    };
    void ExpectPassThroughCases(IVxAudioEffect* effect, const std::vector<SPassThroughCase>& cases,
        const std::function<void(IVxEffectSettings*)>& configure = nullptr);

    // The sample of a channel and frame, scaled to [-1, 1] from whatever format the buffer has.
    static double SampleAt(IVxAudioSamples* samples, int channel, int frame);
    // The values of one channel, scaled as SampleAt does, appended to values.
    static void AppendChannel(IVxAudioSamples* samples, int channel, std::vector<double>* values);
    // The raw value of a signed 16-bit sample.
    static std::int16_t S16At(IVxAudioSamples* samples, int channel, int frame);
    // The largest error a value can have after quantisation to the format.
    static double QuantumOf(int format);

    // What the mixer's arithmetic makes of one output sample: each input weighed by its gains
    // {left to left, left to right, right to right, right to left} and added in input order, in
    // float; for signed 16-bit the running sum is truncated and saturated after every input.
    static double ExpectedMixAt(const std::vector<IVxAudioSamples*>& inputs,
        const std::vector<std::array<float, 4>>& gains, int channel, int frame);

    CVxComPtr<IVxAudioSamplesAllocator> allocator;
};

// One built-in audio effect under test, with its settings and (for effects that have one) its
// context, made anew by Use.
class OneAudioEffectTest : public AudioEffectTest {
protected:
    void Use(const char* name);

    // The wave through the effect, piece by piece (RenderInChunks).
    std::vector<std::vector<double>> RenderWave(const SChunkedInput& input, const VxTestWave& wave);

    CVxComPtr<IVxAudioEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
};
