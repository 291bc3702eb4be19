// "audio_wahwah" against the resonant low-pass it sweeps: the frequency response of the fixed
// filter at depth 0, and the times at which the sweeping cut-off crosses a tone.
#include "AudioEffectTest.h"
#include "IVxEffectContext.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {

class CVxAudioWahwahTest : public OneAudioEffectTest {
protected:
    void SetUp() override
    {
        OneAudioEffectTest::SetUp();
        Use("audio_wahwah");
    }

    std::vector<std::vector<double>> Wahwah(int format, int frames, const VxTestWave& wave)
    {
        return RenderWave({ format, 2, frames, 1024 }, wave);
    }
};

VxTestWave Sine(double hertz, double amplitude)
{
    return [=](int, int frame) { return amplitude * std::sin(2 * M_PI * hertz * frame / AudioEffectTest::kRate); };
}

// The gain at angular frequency omega of the low-pass with cut-off w and resonance q.
double LowPassGain(double w, double q, double omega)
{
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    const std::complex<double> z = std::polar(1.0, -omega);
    const std::complex<double> numerator = (1 - c) / 2 + (1 - c) * z + (1 - c) / 2 * z * z;
    const std::complex<double> denominator = (1 + alpha) - 2 * c * z + (1 - alpha) * z * z;
    return std::abs(numerator / denominator);
}

TEST_F(CVxAudioWahwahTest, AtDepthZeroItIsOneFixedResonantLowPass)
{
    settings->SetFloatParam(300, 0.0);
    settings->SetFloatParam(500, 30.0);
    settings->SetFloatParam(400, 2.5);
    const double cutOff = M_PI * std::exp(-4.2);
    for (const double hertz : { 100.0, 360.0, 1000.0, 4000.0 }) {
        SCOPED_TRACE(hertz);
        context->Reset(nullptr, nullptr, nullptr);
        constexpr int kFrames = 9600;
        for (const int format : { VxSampleFormatFloat, VxSampleFormatFloatPlanar }) {
            const auto out = Wahwah(format, kFrames, Sine(hertz, 0.5));
            const double expected = 0.5 * LowPassGain(cutOff, 2.5, 2 * M_PI * hertz / kRate);
            for (int c = 0; c < 2; ++c)
                EXPECT_NEAR(ToneAmplitude(out[std::size_t(c)], hertz, kRate, kFrames / 2, kFrames), expected,
                    1e-3 * expected + 1e-6);
        }
    }
}

// The loudest moment of a tone behind the sweep, in seconds, within [from, to).
double LoudestMoment(const std::vector<double>& out, double hertz, double from, double to)
{
    constexpr std::size_t kWindow = AudioEffectTest::kRate / 200;
    double loudest = 0;
    double when = 0;
    for (auto start = std::size_t(from * AudioEffectTest::kRate);
         start + kWindow <= std::size_t(to * AudioEffectTest::kRate); start += kWindow / 2) {
        const double amplitude = ToneAmplitude(out, hertz, AudioEffectTest::kRate, start, start + kWindow);
        if (amplitude > loudest) {
            loudest = amplitude;
            when = (double(start) + kWindow / 2.0) / AudioEffectTest::kRate;
        }
    }
    return when;
}

// The cut-off w(t) = pi exp(((1 + cos(2 pi f t + phase)) / 2 - 1) x 6) at full depth without offset
// meets a tone at w = 2 pi F / rate twice per LFO period, where the resonance makes it loudest;
// the right channel's LFO runs half a period behind.
TEST_F(CVxAudioWahwahTest, TheToneIsLoudestWhenTheSweepingCutOffCrossesIt)
{
    constexpr double kLfo = 0.25;
    constexpr double kTone = 1000.0;
    constexpr double kResonance = 10.0;
    settings->SetFloatParam(100, kLfo);
    settings->SetFloatParam(200, 0.0);
    settings->SetFloatParam(300, 100.0);
    settings->SetFloatParam(500, 0.0);
    settings->SetFloatParam(400, kResonance);
    const auto out = Wahwah(VxSampleFormatFloat, int(kRate / kLfo), Sine(kTone, 0.05));

    // (1 + cos theta) / 2 = 1 + ln(2 F / rate) / 6.
    const double theta = std::acos(2 * (1 + std::log(2 * kTone / kRate) / 6) - 1);
    const double period = 1 / kLfo;
    const double share = theta / (2 * M_PI);
    const double crossings[2][2] = {
        { share * period, (1 - share) * period },
        { (0.5 - share) * period, (0.5 + share) * period },
    };
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const double first = LoudestMoment(out[std::size_t(c)], kTone, 0.0, period / 2);
        const double second = LoudestMoment(out[std::size_t(c)], kTone, period / 2, period);
        // The windows are 5 ms long; the two channels' crossings lie 75 ms apart.
        EXPECT_NEAR(first, crossings[c][0], 0.01);
        EXPECT_NEAR(second, crossings[c][1], 0.01);
        // About the resonance's gain there.
        const auto at = std::size_t(first * kRate);
        EXPECT_NEAR(ToneAmplitude(out[std::size_t(c)], kTone, kRate, at - 120, at + 120), 0.05 * kResonance,
            0.1 * 0.05 * kResonance);
    }
}

} // namespace
