/*
 * Fills audio buffers from wave functions, sends them through effects and reads the results back
 * as doubles for a test to compare. storeSample on the way in and SampleAt on the way out are
 * inverse scalings that both find their sample through samplePointer, so a format must be handled
 * alike in both. SetUp creates the allocator that buffers and effects are made with, so it has to
 * succeed first. RenderInChunks joins these steps for a signal cut into pieces, while
 * ExpectedMixAt computes a mix on the CPU without running an effect.
 */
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
    // Packed frames interleave their channels in plane 0: in 16-bit stereo, channel 1 of frame 3
    // starts at byte (3 * 2 + 1) * 2 = 14.
    return planes.planes[0] + (std::size_t(frame) * samples->GetChannelCount() + channel) * bytes;
}

// Writes sizeof(T) bytes, so T must be exactly as wide as the format's sample; callers cast for
// that reason. Copying bytes avoids alignment and aliasing trouble.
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
        // Unsigned 8-bit is centred on 128: 0.5 becomes 64 + 128 = 192, and 1.0 would be 256,
        // hence the clamp to 255.
        store(at, std::uint8_t(std::clamp(std::lrint(value * 128.0) + 128, 0L, 255L)));
        return;
    case VxSampleFormatS16:
        store(at, std::int16_t(std::clamp(std::lrint(value * 32768.0), -32768L, 32767L)));
        return;
    case VxSampleFormatS32:
        // The scaled value can reach 2147483648, which a 32-bit long cannot hold, so this rounds
        // to long long before clamping.
        store(at, std::int32_t(std::clamp(std::llrint(value * 2147483648.0), -2147483648LL, 2147483647LL)));
        return;
    case VxSampleFormatFloat:
        // Not clamped, so float buffers keep wave values beyond full scale.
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
        // The phase advances by kRate whatever the buffer's rate: a 440 Hz wave put in a 24000 Hz
        // buffer sounds at 220 Hz.
        return amplitude * std::sin(2.0 * kPi * hertz * (channel + 1) * frame / AudioEffectTest::kRate);
    };
}

// The window must not be empty and end must not pass the size of values. The frequency must not be
// a multiple of half the rate, where the sine vanishes and the fit has no unique answer.
double ToneAmplitude(const std::vector<double>& values, double hertz, int rate, std::size_t begin, std::size_t end)
{
    // The normal equations of values ~ a sin + b cos.
    double ss = 0, sc = 0, cc = 0, vs = 0, vc = 0;
    for (std::size_t n = begin; n < end; ++n) {
        const double phase = 2.0 * kPi * hertz * double(n) / rate;
        const double s = std::sin(phase);
        const double c = std::cos(phase);
        ss += s * s;
        sc += s * c;
        cc += c * c;
        vs += values[n] * s;
        vc += values[n] * c;
    }
    // For 48 samples of a 0.8 sine at 1000 Hz and 48 kHz, ss = cc = 24 and sc = 0, so this is 576;
    // vs = 19.2 then gives a = 19.2 * 24 / 576 = 0.8.
    const double determinant = ss * cc - sc * sc;
    const double a = (vs * cc - vc * sc) / determinant;
    const double b = (vc * ss - vs * sc) / determinant;
    // Combining both parts drops the phase, so a delay in the signal does not change the answer.
    return std::hypot(a, b);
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

CVxComPtr<IVxEffectContext> AudioEffectTest::CreateContext(IVxAudioEffect* effect)
{
    IVxEffectContext* context = nullptr;
    // The result goes unchecked because an effect may have no context; the pointer then stays
    // null.
    effect->CreateEffectContext(&context);
    return CVxComPtr<IVxEffectContext>(context);
}

CVxComPtr<IVxAudioSamples> AudioEffectTest::Samples(
    int format, int channels, int frames, const VxTestWave& wave, int rate)
{
    IVxAudioSamples* samples = nullptr;
    EXPECT_EQ(allocator->Allocate(format, rate, frames, channels, &samples), VxResultSuccess);
    CVxComPtr<IVxAudioSamples> made(samples);
    // AppendChannel reads up to the actual count, so it has to match the frames filled below.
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

std::vector<std::vector<double>> AudioEffectTest::RenderInChunks(IVxAudioEffect* effect, IVxEffectSettings* settings,
    IVxEffectContext* context, const SChunkedInput& input, const VxTestWave& wave)
{
    std::vector<std::vector<double>> out(static_cast<std::size_t>(input.channels));
    // The chunk must be positive or the loop would not advance. 1000 frames in chunks of 480 give
    // pieces of 480, 480 and 40.
    for (int start = 0; start < input.frames; start += input.chunk) {
        const int length = std::min(input.chunk, input.frames - start);
        // Adding start to the frame keeps the wave continuous across pieces; without it each piece
        // would begin again at phase zero.
        const auto piece = Samples(
            input.format, input.channels, length, [&](int channel, int frame) { return wave(channel, start + frame); },
            input.rate);
        VxResult result = VxResultFailure;
        const auto rendered = Render(effect, { piece.get() }, settings, &result, context);
        EXPECT_EQ(result, VxResultSuccess) << "at frame " << start;
        // A render may succeed without output, in which case this piece adds nothing to the joined
        // channels.
        if (!rendered)
            continue;
        EXPECT_EQ(rendered->GetSampleFormat(), input.format);
        EXPECT_EQ(rendered->GetSampleRate(), input.rate);
        EXPECT_EQ(rendered->GetChannelCount(), input.channels);
        for (int c = 0; c < input.channels; ++c)
            AppendChannel(rendered.get(), c, &out[std::size_t(c)]);
    }
    return out;
}

void AudioEffectTest::ExpectPassThroughCases(IVxAudioEffect* effect, const std::vector<SPassThroughCase>& cases,
    const std::function<void(IVxEffectSettings*)>& configure)
{
    const auto input = Samples(VxSampleFormatFloat, 2, 64, ToneWave());
    IVxAudioSamples* inputs[] = { input.get() };
    for (const SPassThroughCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "parameter " << c.id << " at " << c.value);
        const auto settings = CreateSettings(effect);
        if (configure)
            configure(settings.get());
        // Set after configure, so the case's value wins if both set the same parameter.
        settings->SetFloatParam(c.id, c.value);
        // Starts at a value other than 0, so the check below also proves that the effect wrote the
        // index.
        std::uint32_t index = 7;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, settings.get(), 0, &index), c.passes);
        if (c.passes) {
            EXPECT_EQ(index, 0u);
        }
    }
}

double AudioEffectTest::SampleAt(IVxAudioSamples* samples, int channel, int frame)
{
    const std::uint8_t* at = samplePointer(samples, channel, frame);
    switch (VxPackedSampleFormat(samples->GetSampleFormat())) {
    case VxSampleFormatU8:
        // The subtraction happens in int, so bytes below 128 come out negative: 192 gives 0.5 and
        // 0 gives -1.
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

void AudioEffectTest::AppendChannel(IVxAudioSamples* samples, int channel, std::vector<double>* values)
{
    for (int frame = 0; frame < samples->GetActualSampleCount(); ++frame)
        values->push_back(SampleAt(samples, channel, frame));
}

std::int16_t AudioEffectTest::S16At(IVxAudioSamples* samples, int channel, int frame)
{
    // Does not check the format; on a buffer that is not signed 16-bit the bytes would be misread.
    return load<std::int16_t>(samplePointer(samples, channel, frame));
}

// Integer formats allow a whole step, not the half step of rounding, because full scale is
// clipped: 1.0 in unsigned 8-bit is stored as 255 and reads back as 127/128, an error of 1/128.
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

// Needs at least one input, two channels in each and a gain set per input.
double AudioEffectTest::ExpectedMixAt(
    const std::vector<IVxAudioSamples*>& inputs, const std::vector<std::array<float, 4>>& gains, int channel, int frame)
{
    const bool s16 = inputs[0]->GetSampleFormat() == VxSampleFormatS16;
    float sum = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // 16-bit samples stay in raw units here so that the truncation below falls on whole sample
        // steps.
        const float left = s16 ? S16At(inputs[i], 0, frame) : float(SampleAt(inputs[i], 0, frame));
        const float right = s16 ? S16At(inputs[i], 1, frame) : float(SampleAt(inputs[i], 1, frame));
        const std::array<float, 4>& g = gains[i];
        const float weighed = channel == 0 ? left * g[0] + right * g[3] : left * g[1] + right * g[2];
        sum = i == 0 ? weighed : sum + weighed;
        // Saturating after each input makes the order matter: at unity gain 30000, 10000 and -5000
        // give 30000, 32767 and 27767, whereas one clamp at the end would give 32767.
        if (s16)
            sum = std::trunc(std::clamp(sum, -32768.0f, 32767.0f));
    }
    return s16 ? sum / 32768.0 : sum;
}

void OneAudioEffectTest::Use(const char* name)
{
    effect = CreateAudioEffect(name);
    // Leaves before the calls below would go through a null effect.
    ASSERT_TRUE(effect);
    settings = CreateSettings(effect.get());
    context = CreateContext(effect.get());
}

std::vector<std::vector<double>> OneAudioEffectTest::RenderWave(const SChunkedInput& input, const VxTestWave& wave)
{
    return RenderInChunks(effect.get(), settings.get(), context.get(), input, wave);
}
