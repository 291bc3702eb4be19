#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioEffect.h"
#include "IVxAudioSamples.h"
#include "IVxAudioSamplesAllocator.h"
#include "IVxEffectSettings.h"
#include "LoggerTest.h"

#include <array>
#include <functional>
#include <vector>

// A sample value as a function of channel and frame, in [-1, 1].
using VxTestWave = std::function<double(int channel, int frame)>;

// A sine per channel: channel c at frequency (c + 1) x hertz, amplitude amplitude, 48 kHz.
VxTestWave ToneWave(double hertz = 440.0, double amplitude = 0.8);

// Built-in audio effects on host sample buffers: the effect by name, its settings, buffers of any
// format filled from a wave and sample values read back in [-1, 1].
class AudioEffectTest : public LoggerTest {
public:
    static constexpr int kRate = 48000;

protected:
    void SetUp() override;

    CVxComPtr<IVxAudioEffect> CreateAudioEffect(const char* name);
    static CVxComPtr<IVxEffectSettings> CreateSettings(IVxAudioEffect* effect);

    // A buffer of frames frames, each sample the wave quantised to the format as FFmpeg does.
    CVxComPtr<IVxAudioSamples> Samples(int format, int channels, int frames, const VxTestWave& wave);
    // The render's output; result gets the render's answer.
    static CVxComPtr<IVxAudioSamples> Render(IVxAudioEffect* effect, const std::vector<IVxAudioSamples*>& inputs,
        IVxEffectSettings* settings, VxResult* result, IVxEffectContext* context = nullptr, std::int32_t flags = 0);

    // The sample of a channel and frame, scaled to [-1, 1] from whatever format the buffer has.
    static double SampleAt(IVxAudioSamples* samples, int channel, int frame);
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
