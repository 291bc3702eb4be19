// "audio_equalizer": its band filters, and tones at the band centres weighed as the filters'
// frequency response says.
#include "AudioEffectTest.h"
#include "VxAudioEqBands_p.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {

TEST(VxAudioEqBandsTest, TheBandFiltersFollowTheDesign)
{
    const auto& bands = VxAudioEqCoefficients();
    const SVxAudioEqBandCoefficients& at1000 = bands[15];
    EXPECT_NEAR(at1000.beta, 0.97015, 5e-6);
    EXPECT_NEAR(at1000.alpha, 0.014925, 5e-7);
    EXPECT_NEAR(at1000.gamma, 1.953295, 5e-7);
    // Above half the design rate, and still a filter.
    EXPECT_NEAR(bands[29].beta, 0.859783, 5e-7);
    for (const SVxAudioEqBandCoefficients& band : bands)
        EXPECT_GT(band.alpha, 0.0f);
}

// What the bank does to a sine at rate: 0.95 x preamp x (0.25 + sum of weight_b H_b), with
// H_b(z) = alpha (1 - z^-2) / (1 - gamma z^-1 + beta z^-2) on the 48 kHz design.
double ExpectedGain(const std::vector<double>& gainsDb, double overallDb, double hertz, int rate)
{
    const std::complex<double> z1 = std::polar(1.0, -2 * M_PI * hertz / rate);
    std::complex<double> sum = 0.25;
    const auto& bands = VxAudioEqCoefficients();
    for (int b = 0; b < kVxAudioEqBandCount; ++b) {
        const SVxAudioEqBandCoefficients& band = bands[std::size_t(b)];
        const std::complex<double> h
            = double(band.alpha) * (1.0 - z1 * z1) / (1.0 - double(band.gamma) * z1 + double(band.beta) * z1 * z1);
        sum += std::pow(10.0, gainsDb[std::size_t(b)] / 20) * 0.95 * h;
    }
    return std::abs(sum) * std::pow(10.0, overallDb / 20) * 0.95;
}

class CVxAudioEqTest : public AudioEffectTest {
protected:
    void SetUp() override
    {
        AudioEffectTest::SetUp();
        eq = CreateAudioEffect("audio_equalizer");
        ASSERT_TRUE(eq);
        settings = CreateSettings(eq.get());
    }

    void SetGains(const std::vector<double>& gainsDb, double overallDb)
    {
        for (int b = 0; b < kVxAudioEqBandCount; ++b)
            settings->SetFloatParam(100 * (b + 1), gainsDb[std::size_t(b)]);
        settings->SetFloatParam(3100, overallDb);
    }

    // The tone's amplitude out of a fresh equaliser, over the last third of 1.5 seconds rendered
    // in pieces, relative to the amplitude it went in with.
    double MeasuredGain(double hertz, int rate, int channels)
    {
        const auto fresh = CreateAudioEffect("audio_equalizer");
        const int frames = rate * 3 / 2;
        constexpr double kAmplitude = 0.2;
        const auto out = RenderInChunks(fresh.get(), settings.get(), nullptr,
            { VxSampleFormatFloat, channels, frames, 4096, rate },
            [&](int, int frame) { return kAmplitude * std::sin(2 * M_PI * hertz * frame / rate); });
        // The channels have histories of their own but the same input.
        for (int c = 1; c < channels; ++c)
            EXPECT_EQ(out[std::size_t(c)], out[0]);
        return ToneAmplitude(out[0], hertz, rate, std::size_t(frames) * 2 / 3, std::size_t(frames)) / kAmplitude;
    }

    CVxComPtr<IVxAudioEffect> eq;
    CVxComPtr<IVxEffectSettings> settings;
};

TEST_F(CVxAudioEqTest, AToneAtABandCentreIsWeighedAsTheFiltersSay)
{
    struct SCase {
        int band;
        double gainDb;
        double overallDb;
    };
    const SCase cases[] = {
        { 0, 12.0, 0.0 },
        { 0, -12.0, 0.0 },
        { 15, 12.0, 0.0 },
        { 15, -12.0, -3.0 },
        { 24, 12.0, 0.0 },
        { 28, 9.0, 2.0 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band << " at " << c.gainDb << " dB");
        std::vector<double> gains(kVxAudioEqBandCount, 0.0);
        gains[std::size_t(c.band)] = c.gainDb;
        SetGains(gains, c.overallDb);
        const double centre = kVxAudioEqBandCentres[std::size_t(c.band)];
        const double expected = ExpectedGain(gains, c.overallDb, centre, kRate);
        EXPECT_NEAR(MeasuredGain(centre, kRate, 2), expected, 2e-3 * expected);
    }
}

// +12 dB against -12 dB on one band moves a tone at its centre by far more than at a distant
// centre.
TEST_F(CVxAudioEqTest, ABandActsAtItsCentre)
{
    std::vector<double> gains(kVxAudioEqBandCount, 0.0);
    gains[15] = 12.0;
    SetGains(gains, 0.0);
    const double boostedHere = MeasuredGain(1000.0, kRate, 1);
    const double boostedAway = MeasuredGain(125.0, kRate, 1);
    gains[15] = -12.0;
    SetGains(gains, 0.0);
    const double cutHere = MeasuredGain(1000.0, kRate, 1);
    const double cutAway = MeasuredGain(125.0, kRate, 1);
    EXPECT_GT(20 * std::log10(boostedHere / cutHere), 12.0);
    EXPECT_LT(20 * std::log10(boostedAway / cutAway), 1.0);
}

// The filters are designed for 48 kHz whatever the audio's rate, so at 44100 Hz each band acts at
// 44100 / 48000 of its centre.
TEST_F(CVxAudioEqTest, AtAnotherRateTheBandCentresMoveWithTheRate)
{
    std::vector<double> gains(kVxAudioEqBandCount, 0.0);
    gains[20] = 10.0;
    SetGains(gains, 0.0);
    const double atDesign = MeasuredGain(3200.0, kRate, 1);
    const double shifted = MeasuredGain(3200.0 * 44100 / 48000, 44100, 1);
    EXPECT_NEAR(shifted, atDesign, 2e-3 * atDesign);
}

TEST_F(CVxAudioEqTest, PassesThroughOnlyWhenEveryGainIsWithinAThousandthOfADecibel)
{
    ExpectPassThroughCases(eq.get(),
        {
            { 100, 0.0, true },
            { 500, 0.001, true },
            { 500, -0.001, true },
            { 500, 0.002, false },
            { 3000, -0.002, false },
            { 3100, 0.002, false },
        });
}

TEST_F(CVxAudioEqTest, TheOutputIsClippedToFullScale)
{
    SetGains(std::vector<double>(kVxAudioEqBandCount, 0.0), 20.0);
    const auto input = Samples(VxSampleFormatFloat, 1, 4800, [](int, int frame) { return std::sin(0.13 * frame); });
    VxResult result = VxResultFailure;
    const auto out = Render(eq.get(), { input.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    std::vector<double> values;
    AppendChannel(out.get(), 0, &values);
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), 1.0);
    EXPECT_EQ(*std::min_element(values.begin(), values.end()), -1.0);
}

} // namespace
