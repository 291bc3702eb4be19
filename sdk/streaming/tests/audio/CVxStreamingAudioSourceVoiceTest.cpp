// The audio effects of a clip's sound as the audio source delivers them to the file writer: each
// one changes how the sound sounds, keeps every short sound of it, at its level and in step with
// the clip's picture, and the voices give the pitch their names promise.
#include "AudioReaderTesting.h"
#include "AudioSourceTesting.h"

#include "CVxAppFxInstance.h"
#include "CVxProjAudioFx.h"
#include "CVxProjClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

namespace {

constexpr int kVoiceRate = 48000;
constexpr double kVoicePi = 3.14159265358979323846;
constexpr std::int64_t kClicksLength = 10000 * kMillisecond;
// Twenty clicks of 3 ms, a little under half a second apart, so that they fall at every place of
// a time stretch's pieces.
constexpr int kClickCount = 20;
constexpr int kClickFrames = kVoiceRate * 3 / 1000;
constexpr double kClickPeak = 0.5;

std::int64_t clickFrame(int click)
{
    return std::llround((0.25 + 0.4987 * click) * kVoiceRate);
}

// A burst of noise under a Hann window, the same on both channels.
double clickSample(int, std::int64_t n)
{
    for (int click = 0; click < kClickCount; ++click) {
        const std::int64_t into = n - clickFrame(click);
        if (into < 0 || into >= kClickFrames)
            continue;
        std::uint32_t noise = std::uint32_t(n) * 2654435761u;
        noise ^= noise >> 13;
        noise *= 1664525u;
        const double window = 0.5 - 0.5 * std::cos(2 * kVoicePi * double(into) / kClickFrames);
        return (double(noise >> 8) / double(1u << 24) * 2 - 1) * kClickPeak * window;
    }
    return 0.0;
}

// What changes a clip's pitch or tempo, and the voices of the Audio page: the basic tuning lowers
// by an octave, the hardest for a time stretch, and a clip's speed with its pitch kept goes
// through the same stretch. The wah-wah's band takes a part of a click that moves with its sweep:
// its clicks are weighed against one another only, and none may fall far below the others.
struct SSoundEffect {
    const char* name;
    const char* parameter = nullptr;
    double value = 0;
    double speed = 1.0;
    bool keepsLevel = true;
};
const SSoundEffect kSoundEffects[] = {
    { "Audio Basic Tuning", "Pitch Delta", -12 },
    { "Monster Voice" },
    { "Male Voice" },
    { "Cartoon Voice" },
    { "Female Voice" },
    { "Fast Cartoon Voice" },
    { "Audio Echo" },
    { "Audio Wahwah", nullptr, 0, 1.0, false },
    { "Audio Reverb" },
    { nullptr, nullptr, 0, 2.0 },
    { nullptr, nullptr, 0, 0.5 },
};

// The voices, with the pitch each gives in semitones.
struct SVoice {
    const char* name;
    double semitones;
};
const SVoice kVoices[] = {
    { "Male Voice", -5 },
    { "Female Voice", 5 },
    { "Cartoon Voice", 7 },
    { "Monster Voice", -10 },
    { "Fast Cartoon Voice", 7 },
};

// The loudest millisecond (as its root mean square) of a run in [from, to).
double loudestMillisecond(const std::vector<double>& run, std::int64_t from, std::int64_t to)
{
    const std::int64_t step = kVoiceRate / 1000;
    double loudest = 0;
    for (std::int64_t first = std::max<std::int64_t>(from, 0); first + step <= to; first += step / 4) {
        double energy = 0;
        for (std::int64_t i = first; i < first + step && i < std::int64_t(run.size()); ++i)
            energy += run[std::size_t(i)] * run[std::size_t(i)];
        loudest = std::max(loudest, std::sqrt(energy / double(step)));
    }
    return loudest;
}

// Where a sound starts after from: the first sample past the threshold; -1 when none before to.
std::int64_t firstPast(const std::vector<double>& run, std::int64_t from, std::int64_t to, double threshold)
{
    for (std::int64_t i = std::max<std::int64_t>(from, 0); i < to && i < std::int64_t(run.size()); ++i) {
        if (std::fabs(run[std::size_t(i)]) > threshold)
            return i;
    }
    return -1;
}

// The tone's frequency between two sample positions, from its rising zero crossings.
double frequencyOf(const std::vector<double>& run, std::size_t from, std::size_t to)
{
    std::vector<double> crossings;
    for (std::size_t i = from + 1; i < to && i < run.size(); ++i)
        if (run[i - 1] < 0 && run[i] >= 0)
            crossings.push_back(double(i - 1) + run[i - 1] / (run[i - 1] - run[i]));
    if (crossings.size() < 2)
        return 0;
    return (crossings.size() - 1) * double(kVoiceRate) / (crossings.back() - crossings.front());
}

class AudioSourceVoiceTest : public AudioSourceTest {
protected:
    // What the file writer gets of a clip of the file's [0, length) with the effect on it.
    SReceivedAudio treated(const CVxString& file, const SSoundEffect& sound, std::int64_t length)
    {
        const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline(kVoiceRate);
        CVxRefPtr<CVxProjClip> clip;
        EXPECT_GE(addTrack(*timeline)->addClip(file, 0, 0, length, &clip), 0);
        if (!clip)
            return {};
        if (sound.speed != 1.0)
            clip->changeSpeed(sound.speed, true);
        CVxRefPtr<CVxProjAudioFx> effect;
        if (sound.name)
            EXPECT_TRUE(clip->appendAudioFx(sound.name, &effect)) << sound.name;
        if (effect && sound.parameter)
            effect->effectInstance()->setFloatParam(sound.parameter, sound.value);
        registerModel(timeline);
        journal->clear();
        return joinedAudio(compile(timeline->timelineId(), 0, clip->getOutPoint()));
    }

    static CVxString clicksFile()
    {
        STestAudioSpec media;
        media.container = "wav";
        media.tracks = { STestAudioTrack { ETestAudioCodec::PcmS16, kVoiceRate, 2 } };
        media.tracks.front().samples = clickSample;
        media.durationMs = int(kClicksLength / kMillisecond);
        return audioFile("short_clicks.wav", media);
    }
};

// Twenty short clicks come out of every effect, each at about its own level and where the clip's
// tempo puts it: a time stretch that left one out, weakened it or moved it would show here. The
// sound lasts as long as the clip.
TEST_F(AudioSourceVoiceTest, EveryEffectKeepsEveryShortSoundAtItsLevelAndTime)
{
    const CVxString file = clicksFile();
    std::vector<double> input(std::size_t(kClicksLength * kVoiceRate / 1000000));
    for (std::size_t n = 0; n < input.size(); ++n)
        input[n] = clickSample(0, std::int64_t(n));
    const std::int64_t window = kVoiceRate / 1000 * 25;
    for (const SSoundEffect& sound : kSoundEffects) {
        SCOPED_TRACE(testing::Message() << (sound.name ? sound.name : "speed") << " at " << sound.speed);
        const SReceivedAudio received = treated(file, sound, kClicksLength);
        ASSERT_EQ(received.channels.size(), 2u);
        EXPECT_EQ(received.firstTime, 0);
        EXPECT_GE(double(received.size()), double(input.size()) / sound.speed - kSourceWindow)
            << "the sound lasts as long as the clip";
        const std::vector<double>& left = received.channels[0];
        std::vector<double> levels;
        std::vector<double> lateness;
        for (int click = 0; click < kClickCount; ++click) {
            const std::int64_t given = clickFrame(click);
            const std::int64_t at = std::llround(double(given) / sound.speed);
            const double heard = loudestMillisecond(left, at - window / 5, at + window);
            levels.push_back(20 * std::log10(heard / loudestMillisecond(input, given, given + kClickFrames)));
            const std::int64_t onset = firstPast(left, at - window, at + window, heard / 3);
            lateness.push_back(onset < 0 ? 999.0 : double(onset - at) * 1000.0 / kVoiceRate);
        }
        std::vector<double> sorted = levels;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        if (sound.keepsLevel)
            EXPECT_NEAR(median, 0.0, 3.0) << "dB";
        std::ostringstream report;
        int kept = 0;
        for (int click = 0; click < kClickCount; ++click) {
            report << "click " << click << ": " << levels[std::size_t(click)] << " dB, " << lateness[std::size_t(click)]
                   << " ms late\n";
            const double level = levels[std::size_t(click)];
            const bool atLevel = sound.keepsLevel ? std::fabs(level) < 4.5 : level > median - 10.0;
            kept += atLevel && lateness[std::size_t(click)] > -1.5 && lateness[std::size_t(click)] < 2.5;
        }
        EXPECT_EQ(kept, kClickCount) << report.str();
    }
}

// The voices that change the pitch give a tone the pitch their name promises.
TEST_F(AudioSourceVoiceTest, EveryVoiceGivesItsPitch)
{
    const STone tone { kVoiceRate, 2, 440.0, 3000 };
    for (const SVoice& voice : kVoices) {
        SCOPED_TRACE(voice.name);
        SSoundEffect sound;
        sound.name = voice.name;
        const SReceivedAudio pitched = treated(toneFile(tone), sound, 3000 * kMillisecond);
        ASSERT_EQ(pitched.channels.size(), 2u);
        const double expected = 440.0 * std::pow(2.0, voice.semitones / 12);
        EXPECT_NEAR(frequencyOf(pitched.channels[0], kVoiceRate, 2 * kVoiceRate), expected, expected * 0.02);
    }
}

} // namespace
