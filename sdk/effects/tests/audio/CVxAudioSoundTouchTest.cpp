// "audio_soundtouch" over whole clips: the frequency and length of a tone after a tempo, pitch or
// rate change, what reaches the processor when, and the buffering that Flush empties.
#include "AudioEffectTest.h"
#include "CVxAudioSoundTouchContext_p.h"
#include "IVxEffectContext.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <SoundTouch.h>

#include <cmath>

namespace {

constexpr double kTone = 440.0;

// The effect, settings and context stay the same within a test, so buffered audio and the
// processor's set-up carry over from one render to the next until the context is reset.
class CVxAudioSoundTouchTest : public OneAudioEffectTest {
protected:
    void SetUp() override
    {
        OneAudioEffectTest::SetUp();
        Use("audio_soundtouch");
    }

    // The cast is to a reference, so a context of another type throws std::bad_cast instead of
    // being read as the wrong class.
    CVxAudioSoundTouchContext& TempoPitchContext() { return dynamic_cast<CVxAudioSoundTouchContext&>(*context); }

    // Renders of 1024 frames of a stereo tone from firstFrame on, the right channel at half the
    // left's amplitude; the outputs' left channel appended to out.
    void RenderTone(int frames, std::vector<double>* out, int firstFrame = 0)
    {
        // Adding firstFrame continues the phase of an earlier call, so that two calls in a row
        // feed one unbroken tone.
        const auto rendered = RenderWave({ VxSampleFormatFloat, 2, frames, 1024 }, [&](int channel, int frame) {
            return (0.5 - 0.25 * channel) * std::sin(2 * M_PI * kTone * (firstFrame + frame) / kRate);
        });
        out->insert(out->end(), rendered[0].begin(), rendered[0].end());
    }

    // Appends what the processor still holds. The pointer starts as null and may stay so when
    // nothing is left, in which case out is unchanged.
    void Flush(std::vector<double>* out)
    {
        IVxAudioSamples* flushed = nullptr;
        effect->Flush(context.get(), nullptr, &flushed);
        const CVxComPtr<IVxAudioSamples> held(flushed);
        if (flushed)
            AppendChannel(flushed, 0, out);
    }
};

// From the rising zero crossings between the first and last fifth of the values.
double MeasuredFrequency(const std::vector<double>& values)
{
    // A negative value marks that no crossing has been seen yet; real positions are 0 or more.
    double first = -1;
    double last = -1;
    int crossings = 0;
    // Skipping the first and last fifth keeps the processor's start and its flushed end out of the
    // measurement. Empty input never enters the loop and gives 0.
    for (std::size_t t = values.size() / 5; t + 1 < values.size() * 4 / 5; ++t) {
        if (values[t] >= 0 || values[t + 1] < 0)
            continue;
        // Places the crossing between two samples by a straight line: values of -0.1 and 0.3 give
        // t + 0.25. Whole sample positions would make the result coarser.
        const double at = double(t) + values[t] / (values[t] - values[t + 1]);
        if (first < 0)
            first = at;
        last = at;
        ++crossings;
    }
    // A number of crossings encloses one period fewer: three crossings over 200 frames are two
    // periods, which gives kRate / 100. With fewer than two there is no distance to divide by, and
    // the 0 returned fails the callers' comparisons.
    return crossings > 1 ? (crossings - 1) * AudioEffectTest::kRate / (last - first) : 0.0;
}

TEST_F(CVxAudioSoundTouchTest, ChangesLengthAndFrequencyOfAToneAsAsked)
{
    struct SCase {
        double tempo, pitch, rate;
        double lengthFactor, frequencyFactor;
    };
    // Tempo and rate are percentages, pitch is in semitones. Tempo divides the length by 1 + tempo
    // / 100, so 25 gives 1 / 1.25 = 0.8. Pitch multiplies the frequency by 2^(pitch / 12), so 7
    // gives about 1.498. Rate does both at once: 100 halves the length and doubles the frequency.
    const SCase cases[] = {
        { 100.0, 0.0, 0.0, 0.5, 1.0 },
        { -50.0, 0.0, 0.0, 2.0, 1.0 },
        { 25.0, 0.0, 0.0, 0.8, 1.0 },
        { 0.0, 12.0, 0.0, 1.0, 2.0 },
        { 0.0, -12.0, 0.0, 1.0, 0.5 },
        { 0.0, 7.0, 0.0, 1.0, std::pow(2.0, 7.0 / 12) },
        { 0.0, 0.0, 100.0, 0.5, 2.0 },
        { 50.0, -5.0, 0.0, 1.0 / 1.5, std::pow(2.0, -5.0 / 12) },
    };
    constexpr int kFrames = 2 * kRate;
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "tempo " << c.tempo << " pitch " << c.pitch << " rate " << c.rate);
        // Needed for each case, because a processor already set up keeps its old pitch and would
        // still hold audio of the case before.
        context->Reset(nullptr, nullptr, nullptr);
        settings->SetFloatParam(100, c.tempo);
        settings->SetFloatParam(200, c.pitch);
        settings->SetFloatParam(300, c.rate);
        std::vector<double> out;
        RenderTone(kFrames, &out);
        // Without the flush the frames still buffered would be missing from the length, which may
        // be off by 0.5 percent at most.
        Flush(&out);
        EXPECT_NEAR(double(out.size()), kFrames * c.lengthFactor, 0.005 * kFrames * c.lengthFactor);
        // One percent is well below a semitone, which is about 6 percent, so a pitch wrong by one
        // step fails.
        EXPECT_NEAR(MeasuredFrequency(out), kTone * c.frequencyFactor, 0.01 * kTone * c.frequencyFactor);
    }
}

TEST_F(CVxAudioSoundTouchTest, TheTempoCountsAsUnchangedWhenItsSwitchIsOff)
{
    // Were this tempo applied, the length would be half of kRate. The pitch still acts, so the
    // tone must come out at 880 Hz.
    settings->SetFloatParam(100, 100.0);
    settings->SetFloatParam(200, 12.0);
    settings->SetBooleanParam(500, false);
    std::vector<double> out;
    RenderTone(kRate, &out);
    Flush(&out);
    EXPECT_NEAR(double(out.size()), kRate, 0.005 * kRate);
    EXPECT_NEAR(MeasuredFrequency(out), 2 * kTone, 0.01 * 2 * kTone);
}

// The processor fills before it gives anything: the first render succeeds without output, and
// once primed +100 % gives about half of each 1024 frames.
TEST_F(CVxAudioSoundTouchTest, ABufferingProcessorGivesOutputOnceItIsPrimed)
{
    settings->SetFloatParam(100, 100.0);
    const auto input = Samples(VxSampleFormatFloat, 2, 1024, ToneWave());
    VxResult result = VxResultFailure;
    // Success with no output is a normal result here, so callers have to check the output pointer
    // as well as the result.
    EXPECT_FALSE(Render(effect.get(), { input.get() }, settings.get(), &result, context.get()));
    EXPECT_EQ(result, VxResultSuccess);
    std::vector<double> primed;
    // Sixteen renders to fill the processor; their output is not examined.
    RenderTone(16 * 1024, &primed);
    std::vector<double> next;
    RenderTone(8 * 1024, &next);
    // Eight renders at double tempo should give 8 x 512 = 4096 frames. The margin of one render's
    // share allows for output that arrives in uneven portions.
    EXPECT_NEAR(double(next.size()), 8 * 512, 512);
}

TEST_F(CVxAudioSoundTouchTest, APitchChangeWaitsForTheNextSetUp)
{
    // The tempo change keeps the settings from asking for no change at all once the pitch goes
    // back to 0, and it leaves the frequency alone.
    settings->SetFloatParam(100, 10.0);
    settings->SetFloatParam(200, 12.0);
    std::vector<double> out;
    RenderTone(kRate / 4, &out);
    // The processor was set up by the render above, so the tone must stay at 880 Hz although the
    // settings now ask for no pitch change.
    settings->SetFloatParam(200, 0.0);
    out.clear();
    RenderTone(kRate, &out, kRate / 4);
    EXPECT_NEAR(MeasuredFrequency(out), 2 * kTone, 0.01 * 2 * kTone);

    // The reset discards the set-up, and the next render reads the pitch anew: back to 440 Hz.
    context->Reset(nullptr, nullptr, nullptr);
    EXPECT_FALSE(TempoPitchContext().isSetUp());
    out.clear();
    RenderTone(kRate, &out);
    EXPECT_NEAR(MeasuredFrequency(out), kTone, 0.01 * kTone);
}

TEST_F(CVxAudioSoundTouchTest, AnotherRateOrChannelCountMakesANewProcessor)
{
    settings->SetFloatParam(100, 10.0);
    std::vector<double> out;
    RenderTone(4096, &out);
    // Kept for comparing addresses and not read through, since the render below replaces the
    // processor.
    const soundtouch::SoundTouch* before = &TempoPitchContext().processor();
    // One channel after the two of RenderTone is what makes the context incompatible.
    const auto mono = Samples(VxSampleFormatFloat, 1, 1024, ToneWave());
    VxResult result = VxResultFailure;
    const std::string log
        = debugOutputOf([&] { Render(effect.get(), { mono.get() }, settings.get(), &result, context.get()); });
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_NE(log.find("Incompatible change pitch context! Reinitialize"), std::string::npos) << log;
    EXPECT_EQ(TempoPitchContext().channelCount(), 1);
    EXPECT_NE(&TempoPitchContext().processor(), before);
}

// Speech mode shortens the splicing windows; otherwise the library's own choice stays. Quick seek
// is always on and the anti-alias filter always off.
TEST_F(CVxAudioSoundTouchTest, SpeechModeSetsShortWindows)
{
    settings->SetFloatParam(100, 20.0);
    for (const bool speech : { false, true }) {
        SCOPED_TRACE(speech);
        // The windows are chosen at set-up, so the reset has to come before the render that should
        // pick up the speech setting.
        context->Reset(nullptr, nullptr, nullptr);
        settings->SetBooleanParam(400, speech);
        std::vector<double> out;
        // Rendered just to get the processor set up; its settings are read afterwards and the
        // output is ignored.
        RenderTone(1024, &out);
        soundtouch::SoundTouch& processor = TempoPitchContext().processor();
        // A reference with the same rate, channels and tempo, because the library derives its
        // automatic windows from the tempo. They are therefore read after setTempoChange.
        soundtouch::SoundTouch plain;
        plain.setSampleRate(kRate);
        plain.setChannels(2);
        plain.setTempoChange(20.0);
        const int sequence = speech ? 40 : plain.getSetting(SETTING_SEQUENCE_MS);
        const int seekWindow = speech ? 15 : plain.getSetting(SETTING_SEEKWINDOW_MS);
        const int overlap = speech ? 8 : plain.getSetting(SETTING_OVERLAP_MS);
        EXPECT_EQ(processor.getSetting(SETTING_SEQUENCE_MS), sequence);
        EXPECT_EQ(processor.getSetting(SETTING_SEEKWINDOW_MS), seekWindow);
        EXPECT_EQ(processor.getSetting(SETTING_OVERLAP_MS), overlap);
        EXPECT_EQ(processor.getSetting(SETTING_USE_QUICKSEEK), 1);
        EXPECT_EQ(processor.getSetting(SETTING_USE_AA_FILTER), 0);
    }
}

// Speech mode and the tempo switch do not count.
TEST_F(CVxAudioSoundTouchTest, PassesThroughOnlyWithoutAnyChange)
{
    // No small change is ignored: half a percent of tempo is enough to need the processor. The
    // callback moves the two parameters that must not matter, so the case with tempo 0 has to pass
    // in spite of them.
    ExpectPassThroughCases(effect.get(),
        {
            { 100, 0.0, true },
            { 100, 0.5, false },
            { 200, -1.0, false },
            { 300, 3.0, false },
        },
        [](IVxEffectSettings* s) {
            s->SetBooleanParam(400, true);
            s->SetBooleanParam(500, false);
        });
}

TEST_F(CVxAudioSoundTouchTest, FlushingAContextNeverSetUpGivesNothing)
{
    // Nothing has been rendered in this test, so the context has no processor and the pointer must
    // come back null.
    IVxAudioSamples* flushed = nullptr;
    effect->Flush(context.get(), nullptr, &flushed);
    EXPECT_EQ(flushed, nullptr);
}

} // namespace
