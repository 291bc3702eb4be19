// The voices of a clip's sound as the audio source delivers them to the file writer: each one
// changes how the sound sounds and keeps it in step with the clip's picture over its whole length.
#include "AudioSourceTesting.h"

#include "CVxProjAudioFx.h"
#include "CVxProjClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr int kVoiceRate = 48000;
constexpr double kVoicePi = 3.14159265358979323846;

// The voices the Audio page offers, with the pitch each gives in semitones (0: the pitch stays).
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
    { "Audio Wahwah", 0 },
    { "Audio Reverb", 0 },
    { "Audio Echo", 0 },
};

// A stereo file, silent but for a 50 ms click (a burst of noise under a Hann window) at each time,
// written as 16-bit WAV. A shorter one can fall wholly into what a pitch change's time stretch
// skips.
void writeClicks(const std::string& path, const std::vector<double>& seconds, int durationMs)
{
    const std::int64_t count = std::int64_t(kVoiceRate) * durationMs / 1000;
    std::vector<std::int16_t> samples(std::size_t(count) * 2, 0);
    const int clickLength = kVoiceRate / 20;
    std::uint32_t noise = 12345;
    for (const double at : seconds) {
        const std::int64_t first = std::llround(at * kVoiceRate);
        for (int i = 0; i < clickLength && first + i < count; ++i) {
            noise = noise * 1664525u + 1013904223u;
            const double window = 0.5 - 0.5 * std::cos(2 * kVoicePi * i / clickLength);
            const double value = (double(noise >> 8) / double(1u << 24) * 2 - 1) * 0.6 * window;
            const auto sample = std::int16_t(std::lrint(value * 32767));
            samples[std::size_t(first + i) * 2] = sample;
            samples[std::size_t(first + i) * 2 + 1] = sample;
        }
    }
    std::ofstream file(path, std::ios::binary);
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b)
            file.put(char((value >> (8 * b)) & 0xff));
    };
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    file.write("RIFF", 4);
    put(36 + dataBytes, 4);
    file.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(kVoiceRate, 4);
    put(kVoiceRate * 4, 4);
    put(4, 2);
    put(16, 2);
    file.write("data", 4);
    put(dataBytes, 4);
    file.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(dataBytes));
}

// Where sounds start: the first sample of each 1 ms step whose loudest sample passes a tenth of
// the loudest of the run, at least 400 ms after the start before (an echo or a reverb's tail is no
// new sound).
std::vector<double> onsetsOf(const std::vector<double>& run)
{
    double loudest = 0;
    for (const double value : run)
        loudest = std::max(loudest, std::fabs(value));
    std::vector<double> onsets;
    const std::size_t step = kVoiceRate / 1000;
    for (std::size_t first = 0; first + step <= run.size(); first += step) {
        double peak = 0;
        for (std::size_t i = first; i < first + step; ++i)
            peak = std::max(peak, std::fabs(run[i]));
        const double at = double(first) / kVoiceRate;
        if (peak > loudest / 10 && (onsets.empty() || at - onsets.back() > 0.4))
            onsets.push_back(at);
    }
    return onsets;
}

std::string listed(const std::vector<double>& seconds)
{
    std::ostringstream text;
    for (const double value : seconds)
        text << value << " s ";
    return text.str();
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
    // What the file writer gets of a clip of the file over [0, length) with the voice on it.
    SReceivedAudio voiced(const CVxString& file, const char* voice, std::int64_t length)
    {
        const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline();
        CVxRefPtr<CVxProjClip> clip;
        EXPECT_GE(addTrack(*timeline)->addClip(file, 0, 0, length, &clip), 0);
        CVxRefPtr<CVxProjAudioFx> effect;
        EXPECT_TRUE(clip && clip->appendAudioFx(voice, &effect)) << voice;
        registerModel(timeline);
        journal->clear();
        return joinedAudio(compile(timeline->timelineId(), 0, length));
    }
};

// Clicks in at known times come out at the same times through every voice, the last one too: a
// voice that slowed the sound would push them late and lose the last ones past the clip's end, one
// that sped it up would bunch them early and fall silent. The voices that change the pitch still
// give a tone the pitch their name promises.
TEST_F(AudioSourceVoiceTest, EveryVoiceChangesTheSoundInStepWithTheClip)
{
    const std::vector<double> clicks = { 1.0, 2.0, 3.0, 4.0, 5.0, 5.8 };
    const CVxString clickFile = folder.pathOf("clicks.wav");
    writeClicks(clickFile.toStdString(), clicks, 6000);
    const STone tone { kVoiceRate, 2, 440.0, 3000 };
    for (const SVoice& voice : kVoices) {
        SCOPED_TRACE(voice.name);
        const SReceivedAudio received = voiced(clickFile, voice.name, 6000 * kMillisecond);
        ASSERT_EQ(received.channels.size(), 2u);
        EXPECT_EQ(received.firstTime, 0);
        EXPECT_GE(received.size(), std::size_t(6 * kVoiceRate)) << "the sound lasts as long as the clip";
        const std::vector<double> heard = onsetsOf(received.channels[0]);
        EXPECT_EQ(heard.size(), clicks.size()) << "heard at " << listed(heard);
        for (std::size_t i = 0; i < std::min(clicks.size(), heard.size()); ++i)
            EXPECT_NEAR(heard[i], clicks[i], 0.03) << "click " << i << "; heard at " << listed(heard);
        if (voice.semitones == 0)
            continue;
        const SReceivedAudio pitched = voiced(toneFile(tone), voice.name, 3000 * kMillisecond);
        ASSERT_EQ(pitched.channels.size(), 2u);
        const double expected = 440.0 * std::pow(2.0, voice.semitones / 12);
        EXPECT_NEAR(frequencyOf(pitched.channels[0], kVoiceRate, 2 * kVoiceRate), expected, expected * 0.02);
    }
}

} // namespace
