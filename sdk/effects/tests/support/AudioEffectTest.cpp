#include "AudioEffectTest.h"

#include "CVxHostAudioSamplesAllocator.h"
#include "VxBuiltinEffects.h"
#include "VxSampleFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Where one sample lies, packed or planar.
std::uint8_t* samplePointer(IVxAudioSamples* samples, int channel, int frame)
{
    SVxAudioPlanes planes;
    samples->GetDataPlanes(&planes);
    const int format = samples->GetSampleFormat();
    const int bytes = VxBytesPerSample(format);
    if (VxIsPlanarSampleFormat(format))
        return planes.planes[channel] + std::size_t(frame) * bytes;
    return planes.planes[0] + (std::size_t(frame) * samples->GetChannelCount() + channel) * bytes;
}

template <typename T> void store(std::uint8_t* at, T value)
{
    std::memcpy(at, &value, sizeof value);
}

template <typename T> T load(const std::uint8_t* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// FFmpeg's own quantisation from float, so that buffers made here equal those it converts.
void storeSample(int format, std::uint8_t* at, double value)
{
    switch (VxPackedSampleFormat(format)) {
    case VxSampleFormatU8:
        store(at, std::uint8_t(std::clamp(std::lrint(value * 128.0) + 128, 0L, 255L)));
        return;
    case VxSampleFormatS16:
        store(at, std::int16_t(std::clamp(std::lrint(value * 32768.0), -32768L, 32767L)));
        return;
    case VxSampleFormatS32:
        store(at, std::int32_t(std::clamp(std::llrint(value * 2147483648.0), -2147483648LL, 2147483647LL)));
        return;
    case VxSampleFormatFloat:
        store(at, float(value));
        return;
    default:
        store(at, value);
    }
}

} // namespace

VxTestWave ToneWave(double hertz, double amplitude)
{
    return [=](int channel, int frame) {
        return amplitude * std::sin(2.0 * kPi * hertz * (channel + 1) * frame / AudioEffectTest::kRate);
    };
}

void AudioEffectTest::SetUp()
{
    LoggerTest::SetUp();
    IVxAudioSamplesAllocator* made = nullptr;
    ASSERT_EQ(VxCreateHostAudioSamplesAllocator(nullptr, &made), VxResultSuccess);
    allocator.reset(made);
}

CVxComPtr<IVxAudioEffect> AudioEffectTest::CreateAudioEffect(const char* name)
{
    IVxAudioEffect* effect = nullptr;
    EXPECT_EQ(CreateBuiltinAudioEffect(name, allocator.get(), &effect), VxResultSuccess) << name;
    return CVxComPtr<IVxAudioEffect>(effect);
}

CVxComPtr<IVxEffectSettings> AudioEffectTest::CreateSettings(IVxAudioEffect* effect)
{
    IVxEffectSettings* settings = nullptr;
    EXPECT_EQ(effect->CreateEffectSettings(&settings), VxResultSuccess);
    return CVxComPtr<IVxEffectSettings>(settings);
}

CVxComPtr<IVxAudioSamples> AudioEffectTest::Samples(int format, int channels, int frames, const VxTestWave& wave)
{
    IVxAudioSamples* samples = nullptr;
    EXPECT_EQ(allocator->Allocate(format, kRate, frames, channels, &samples), VxResultSuccess);
    CVxComPtr<IVxAudioSamples> made(samples);
    made->SetActualSampleCount(std::uint32_t(frames));
    for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < channels; ++channel)
            storeSample(format, samplePointer(samples, channel, frame), wave(channel, frame));
    }
    return made;
}

CVxComPtr<IVxAudioSamples> AudioEffectTest::Render(IVxAudioEffect* effect, const std::vector<IVxAudioSamples*>& inputs,
    IVxEffectSettings* settings, VxResult* result, IVxEffectContext* context, std::int32_t flags)
{
    IVxAudioSamples* out = nullptr;
    *result = effect->Render(inputs.data(), std::uint32_t(inputs.size()), settings, context, flags, &out);
    return CVxComPtr<IVxAudioSamples>(out);
}

double AudioEffectTest::SampleAt(IVxAudioSamples* samples, int channel, int frame)
{
    const std::uint8_t* at = samplePointer(samples, channel, frame);
    switch (VxPackedSampleFormat(samples->GetSampleFormat())) {
    case VxSampleFormatU8:
        return (load<std::uint8_t>(at) - 128) / 128.0;
    case VxSampleFormatS16:
        return load<std::int16_t>(at) / 32768.0;
    case VxSampleFormatS32:
        return load<std::int32_t>(at) / 2147483648.0;
    case VxSampleFormatFloat:
        return load<float>(at);
    default:
        return load<double>(at);
    }
}

std::int16_t AudioEffectTest::S16At(IVxAudioSamples* samples, int channel, int frame)
{
    return load<std::int16_t>(samplePointer(samples, channel, frame));
}

double AudioEffectTest::QuantumOf(int format)
{
    switch (VxPackedSampleFormat(format)) {
    case VxSampleFormatU8:
        return 1.0 / 128.0;
    case VxSampleFormatS16:
        return 1.0 / 32768.0;
    case VxSampleFormatS32:
        return 1.0 / 2147483648.0;
    case VxSampleFormatFloat:
        return 1e-7;
    default:
        return 1e-15;
    }
}

double AudioEffectTest::ExpectedMixAt(
    const std::vector<IVxAudioSamples*>& inputs, const std::vector<std::array<float, 4>>& gains, int channel, int frame)
{
    const bool s16 = inputs[0]->GetSampleFormat() == VxSampleFormatS16;
    float sum = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const float left = s16 ? S16At(inputs[i], 0, frame) : float(SampleAt(inputs[i], 0, frame));
        const float right = s16 ? S16At(inputs[i], 1, frame) : float(SampleAt(inputs[i], 1, frame));
        const std::array<float, 4>& g = gains[i];
        const float weighed = channel == 0 ? left * g[0] + right * g[3] : left * g[1] + right * g[2];
        sum = i == 0 ? weighed : sum + weighed;
        if (s16)
            sum = std::trunc(std::clamp(sum, -32768.0f, 32767.0f));
    }
    return s16 ? sum / 32768.0 : sum;
}
