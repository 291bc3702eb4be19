// The sound at the cuts of a track as the audio source mixes it for the file writer: a steady tone
// under short beeps at known times in each clip's file, trims that leave a beep just outside each
// cut, and every kind of cut a user makes (plain, from silence, a jump cut made by splitting,
// transitions of three lengths), at two mixing rates and three speeds, on a video track and on an
// audio track. At no cut may the waveform step further than the material itself does; a plain cut
// plays nothing of what was trimmed away; a transition's sound crossfades exactly as long as it
// lasts; and every kept beep lands where the edit puts it.
#include "AudioSourceTesting.h"

#include "CVxProjAudioTransition.h"
#include "CVxProjClip.h"
#include "CVxProjTransition.h"
#include "CVxProjVideoTrack.h"
#include "CVxProjVideoTransition.h"
#include "VxStreamingRequestFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kCutPi = 3.14159265358979323846;
constexpr std::int64_t kSecond = 1000 * kMillisecond;
constexpr double kToneLevel = 0.1;
constexpr double kBeepLevel = 0.4;
constexpr double kBeepHertz = 2000;
constexpr std::int64_t kBeepLength = 6 * kMillisecond;
// Where a trim leaves a beep outside a cut: it starts 25 ms before a trim in, 20 ms after a trim out.
constexpr std::int64_t kBeforeTrimIn = 25 * kMillisecond;
constexpr std::int64_t kAfterTrimOut = 20 * kMillisecond;
// Each side of a plain cut the sound crossfades this long against a click.
constexpr std::int64_t kPlainCutHalf = 2500;

// The material of a clip's file: a tone (none for silence) with beeps starting at the given file
// times; the tone starts at its phase.
struct SMaterial {
    const char* name;
    double toneHertz;
    std::vector<std::int64_t> beeps;
    double tonePhase = 0;
};

// The second tone's trims sit where it peaks, so that a hard cut to it jumps.
std::int64_t peakOf660(double seconds)
{
    return std::llround((std::floor(seconds * 660) + 0.25) / 660 * 1e6);
}

const std::int64_t kY1In = peakOf660(1.0);
const std::int64_t kY6In = peakOf660(8.0);
const std::int64_t kY6bIn = peakOf660(9.4);
// The first tone's last clip ends where it peaks, so that a hard cut from it into silence jumps.
const std::int64_t kX4Out = std::llround((std::floor(10.5 * 440) + 0.25) / 440 * 1e6);

const SMaterial kToneX { "x", 440,
    { 1000000 - kBeforeTrimIn, 1600000, 2400000, 3000000 + kAfterTrimOut, 4000000 - kBeforeTrimIn, 4600000, 5300000,
        6500000 + kAfterTrimOut, 7500000 - kBeforeTrimIn, 9000000, 9800000, kX4Out + kAfterTrimOut } };
const SMaterial kToneY { "y", 660,
    { kY1In - kBeforeTrimIn, 1600000, 2600000, 3500000 + kAfterTrimOut, 4500000 - kBeforeTrimIn, 5500000, 6000000,
        7500000 + kAfterTrimOut, kY6In - kBeforeTrimIn, 8400000, 8700000, 9000000 + kAfterTrimOut,
        kY6bIn - kBeforeTrimIn, 9900000, 10500000 } };
const SMaterial kSilence { "silence", 0, {} };

// Sample n at the rate: the tone, and the beeps as bursts under a Hann window.
double materialSample(const SMaterial& material, int rate, std::int64_t n)
{
    const double seconds = double(n) / rate;
    double value = material.toneHertz > 0
        ? kToneLevel * std::sin(2 * kCutPi * material.toneHertz * seconds + material.tonePhase)
        : 0.0;
    for (const std::int64_t beep : material.beeps) {
        const double into = seconds - double(beep) / 1e6;
        if (into < 0 || into >= double(kBeepLength) / 1e6)
            continue;
        const double window = 0.5 - 0.5 * std::cos(2 * kCutPi * into * 1e6 / double(kBeepLength));
        value += kBeepLevel * window * std::sin(2 * kCutPi * kBeepHertz * into);
    }
    return value;
}

// The cuts of the edit, in timeline order: what joins clip i to clip i + 1.
enum class ECut { Plain, FromSilence, JumpCut, Transition };
struct SCut {
    const char* name;
    ECut kind;
    // The picture transition's duration; 0 for a plain cut.
    std::int64_t transition;
};

// The clips of the edit: a material and its trims, before the jump cut splits the last one.
struct SPlannedClip {
    const SMaterial& material;
    std::int64_t trimIn;
    std::int64_t trimOut;
};
const SPlannedClip kPlan[] = {
    { kToneX, 1000000, 3000000 },
    { kToneY, kY1In, 3500000 },
    { kToneX, 4000000, 6500000 },
    { kToneY, 4500000, 7500000 },
    { kToneX, 7500000, kX4Out },
    { kSilence, 0, 1000000 },
    { kToneY, kY6In, 11000000 },
};
const SCut kCuts[] = {
    { "plain", ECut::Plain, 0 },
    { "Fade of 0.3 s", ECut::Transition, 300000 },
    { "Fade of 1 s", ECut::Transition, 1000000 },
    { "Fade of 2 s", ECut::Transition, 2000000 },
    { "into silence", ECut::Plain, 0 },
    { "from silence", ECut::FromSilence, 0 },
    { "jump cut", ECut::JumpCut, 0 },
};
// The jump cut takes [9 s, 9.4 s) out of the last clip.
constexpr std::int64_t kJumpFrom = 9000000;

// A clip as it ended up on the timeline.
struct SPlacedClip {
    const SMaterial* material;
    std::int64_t in;
    std::int64_t out;
    std::int64_t trimIn;
    std::int64_t trimOut;
    double speed;

    // The timeline time a file time of the clip plays at, read on past both ends.
    std::int64_t timeOf(std::int64_t fileTime) const { return in + std::llround(double(fileTime - trimIn) / speed); }
};

// The strength of the beep's frequency (as the speed moves it) in a beep's length from a sample:
// the beep's own window matched against the samples in both phases.
double beepStrengthAt(const std::vector<double>& sound, std::int64_t first, int rate, double speed)
{
    const auto length = std::int64_t(double(kBeepLength) * rate / 1e6 / speed);
    double inPhase = 0;
    double quadrature = 0;
    for (std::int64_t i = 0; i < length; ++i) {
        const std::int64_t n = first + i;
        if (n < 0 || n >= std::int64_t(sound.size()))
            continue;
        const double window = 0.5 - 0.5 * std::cos(2 * kCutPi * double(i) / double(length));
        const double phase = 2 * kCutPi * kBeepHertz * speed * double(i) / rate;
        inPhase += sound[std::size_t(n)] * window * std::cos(phase);
        quadrature += sound[std::size_t(n)] * window * std::sin(phase);
    }
    return std::hypot(inPhase, quadrature);
}

// Where a beep starts near a sample, to a fraction of a sample: the peak of its strength.
double beepStartNear(const std::vector<double>& sound, std::int64_t around, int rate, double speed)
{
    const std::int64_t reach = rate / 1000;
    std::int64_t best = around;
    double strongest = -1;
    std::vector<double> strengths;
    for (std::int64_t n = around - reach; n <= around + reach; ++n) {
        strengths.push_back(beepStrengthAt(sound, n, rate, speed));
        if (strengths.back() > strongest) {
            strongest = strengths.back();
            best = n;
        }
    }
    const std::size_t at = std::size_t(best - (around - reach));
    if (at == 0 || at + 1 >= strengths.size())
        return double(best);
    const double before = strengths[at - 1];
    const double after = strengths[at + 1];
    return double(best) + 0.5 * (before - after) / (before - 2 * strongest + after);
}

// The level of a tone's frequency over 20 ms around a sample, against the tone's own level.
double toneWeightAt(const std::vector<double>& sound, std::int64_t centre, int rate, double hertz)
{
    const std::int64_t length = rate / 50;
    double inPhase = 0;
    double quadrature = 0;
    double windows = 0;
    for (std::int64_t i = 0; i < length; ++i) {
        const std::int64_t n = centre - length / 2 + i;
        const double window = 0.5 - 0.5 * std::cos(2 * kCutPi * double(i) / double(length));
        const double phase = 2 * kCutPi * hertz * double(n) / rate;
        inPhase += sound[std::size_t(n)] * window * std::cos(phase);
        quadrature += sound[std::size_t(n)] * window * std::sin(phase);
        windows += window;
    }
    return 2 * std::hypot(inPhase, quadrature) / windows / kToneLevel;
}

class AudioSourceCutTest : public AudioSourceTest {
protected:
    // The material's file at the rate: a small picture over 16-bit sound (or another codec's), in
    // QuickTime, whose sound keeps sample-exact times.
    CVxString materialFile(
        const SMaterial& material, int rate, int channels = 2, ETestAudioCodec codec = ETestAudioCodec::PcmS16)
    {
        const std::string path = folder.bytesOf(std::string(material.name) + "_" + std::to_string(rate) + "_"
            + std::to_string(channels) + "_" + std::to_string(int(codec)) + ".mov");
        const CVxString made = CVxString::fromUtf8(path.c_str());
        if (std::find(m_made.begin(), m_made.end(), path) != m_made.end())
            return made;
        m_made.push_back(path);
        STestVideoSpec media;
        media.container = "mov";
        media.width = 64;
        media.height = 64;
        media.frameCount = 12 * 25;
        media.gopSize = 50;
        media.withAudio = true;
        media.audio = { codec, rate, channels };
        media.audio.samples = [&material, rate](int, std::int64_t n) { return materialSample(material, rate, n); };
        EXPECT_TRUE(VxWriteTestVideo(path, media)) << path;
        return made;
    }

    // The plan on one video track (or audio track) at the speed, its cuts made as the table says;
    // the clips as they ended up.
    std::vector<SPlacedClip> edit(CVxProjTimeline& timeline, int rate, double speed, bool onAudioTrack)
    {
        CVxRefPtr<CVxProjVideoTrack> videoTrack;
        CVxRefPtr<CVxProjAudioTrack> audioTrack;
        if (onAudioTrack)
            EXPECT_GE(timeline.appendAudioTrack(&audioTrack), 0);
        else
            EXPECT_GE(timeline.appendVideoTrack(&videoTrack), 0);
        CVxProjTrack* track = onAudioTrack ? static_cast<CVxProjTrack*>(audioTrack.get()) : videoTrack.get();
        if (!track)
            return {};
        for (const SPlannedClip& planned : kPlan) {
            CVxRefPtr<CVxProjClip> clip;
            EXPECT_GE(
                track->appendClipTrimmed(materialFile(planned.material, rate), planned.trimIn, planned.trimOut, &clip),
                0);
            if (clip && speed != 1.0)
                clip->changeSpeed(speed, false);
        }
        // The jump cut: two splits, and the piece between them deleted.
        const CVxProjClip* last = track->getClipByIndex(track->getClipCount() - 1);
        const auto timeOfFile = [last, speed](std::int64_t fileTime) {
            return last->getInPoint() + std::llround(double(fileTime - last->getTrimIn()) / speed);
        };
        const std::uint32_t index = track->getClipCount() - 1;
        const std::int64_t to = timeOfFile(kY6bIn);
        EXPECT_TRUE(track->splitClip(index, timeOfFile(kJumpFrom)));
        EXPECT_TRUE(track->splitClip(index + 1, to));
        EXPECT_TRUE(track->removeClip(index + 1, false));
        for (std::uint32_t cut = 0; cut < std::size(kCuts); ++cut) {
            if (kCuts[cut].transition == 0)
                continue;
            CVxRefPtr<CVxProjVideoTransition> fade;
            CVxRefPtr<CVxProjAudioTransition> audioFade;
            if (onAudioTrack)
                EXPECT_TRUE(audioTrack->setBuiltinTransition(cut, "Audio Fading", &audioFade)) << kCuts[cut].name;
            else
                EXPECT_TRUE(videoTrack->setBuiltinTransition(cut, "Fade", &fade)) << kCuts[cut].name;
            CVxProjTransition* made = onAudioTrack ? static_cast<CVxProjTransition*>(audioFade.get()) : fade.get();
            if (made)
                made->setDuration(kCuts[cut].transition, 0);
        }
        std::vector<SPlacedClip> placed;
        for (std::uint32_t i = 0; i < track->getClipCount(); ++i) {
            const CVxProjClip& clip = *track->getClipByIndex(i);
            const SMaterial& material = i < std::size(kPlan) ? kPlan[i].material : kPlan[std::size(kPlan) - 1].material;
            placed.push_back({ &material, clip.getInPoint(), clip.getOutPoint(), clip.getTrimIn(), clip.getTrimOut(),
                clip.getSpeed() });
        }
        EXPECT_EQ(placed.size(), std::size(kPlan) + 1);
        return placed;
    }

private:
    std::vector<std::string> m_made;
};

struct SRoad {
    int rate;
    double speed;
    // The clips on an audio track, their transitions of "Audio Fading", instead of a video track.
    bool onAudioTrack = false;
    // What the sound output gets in a playback instead of what the file writer gets in a compile.
    bool played = false;
};

TEST_F(AudioSourceCutTest, EveryCutJoinsTheSoundWithoutAStepOrTrimmedSoundAndTheBeepsStayInPlace)
{
    const SRoad roads[] = { { 44100, 1.0 }, { 48000, 1.0 }, { 44100, 2.0 }, { 48000, 2.0 }, { 44100, 0.5 },
        { 48000, 0.5 }, { 48000, 1.0, true }, { 44100, 2.0, true }, { 44100, 1.0, false, true } };
    for (const SRoad& road : roads) {
        SCOPED_TRACE(testing::Message() << road.rate << " Hz at " << road.speed << "x"
                                        << (road.onAudioTrack ? " on an audio track" : "")
                                        << (road.played ? " played" : ""));
        const int rate = road.rate;
        const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline(rate);
        const std::vector<SPlacedClip> clips = edit(*timeline, rate, road.speed, road.onAudioTrack);
        ASSERT_EQ(clips.size(), std::size(kCuts) + 1);
        registerModel(timeline);
        journal->clear();
        const std::size_t windows = std::size_t(clips.back().out * rate / 1000000 / kSourceWindow + 1);
        const SReceivedAudio received
            = joinedAudio(road.played ? play(timeline->timelineId(), 0, windows, VxPlaybackNoVideo)
                                      : compile(timeline->timelineId(), 0, clips.back().out));
        ASSERT_EQ(received.channels.size(), 2u);
        const std::vector<double>& sound = received.channels[0];
        const auto sampleOf = [rate](std::int64_t time) { return std::llround(double(time) * rate / 1e6); };
        ASSERT_GE(std::int64_t(sound.size()), sampleOf(clips.back().out));

        // Every beep inside its clip, clear of the crossfades, lands where the edit puts it.
        // A whole beep matched against its own window: half its level times the window's energy.
        const double beepStrength = kBeepLevel / 2 * 3.0 / 8 * double(kBeepLength) * rate / 1e6 / road.speed;
        std::ostringstream misplaced;
        int beeps = 0;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const SPlacedClip& clip = clips[i];
            const std::int64_t lead = i > 0 ? kCuts[i - 1].transition / 2 + kPlainCutHalf : 0;
            const std::int64_t tail = i < std::size(kCuts) ? kCuts[i].transition / 2 + kPlainCutHalf : 0;
            for (const std::int64_t beep : clip.material->beeps) {
                const std::int64_t at = clip.timeOf(beep);
                if (at < clip.in + lead || clip.timeOf(beep + kBeepLength) > clip.out - tail)
                    continue;
                ++beeps;
                const double heard = beepStartNear(sound, sampleOf(at), rate, road.speed);
                const double off = (heard - double(at) * rate / 1e6) * 1e6 / rate;
                if (std::fabs(off) > 240 || beepStrengthAt(sound, sampleOf(at), rate, road.speed) < 0.8 * beepStrength)
                    misplaced << "beep of " << clip.material->name << " at " << beep << " off by " << off << " us\n";
            }
        }
        EXPECT_GE(beeps, 10);
        EXPECT_EQ(misplaced.str(), "");

        for (std::size_t c = 0; c < std::size(kCuts); ++c) {
            const SCut& cut = kCuts[c];
            SCOPED_TRACE(cut.name);
            const SPlacedClip& from = clips[c];
            const SPlacedClip& to = clips[c + 1];
            ASSERT_EQ(from.out, to.in);
            const std::int64_t half = cut.transition > 0 ? cut.transition / 2 : kPlainCutHalf;
            // What a trim left outside the cut plays nowhere at a plain cut.
            if (cut.transition == 0) {
                for (const std::int64_t beep : from.material->beeps) {
                    if (beep >= from.trimOut && beep < from.trimOut + 2 * kAfterTrimOut)
                        EXPECT_LT(
                            beepStrengthAt(sound, sampleOf(from.timeOf(beep)), rate, road.speed), 0.01 * beepStrength)
                            << "trimmed beep of " << from.material->name << " at " << beep;
                }
                for (const std::int64_t beep : to.material->beeps) {
                    if (beep < to.trimIn && beep >= to.trimIn - 2 * kBeforeTrimIn)
                        EXPECT_LT(
                            beepStrengthAt(sound, sampleOf(to.timeOf(beep)), rate, road.speed), 0.01 * beepStrength)
                            << "trimmed beep of " << to.material->name << " at " << beep;
                }
            }
            // The largest step between samples across the cut, beeps left out, against the
            // largest the tones take on either side.
            std::vector<std::pair<std::int64_t, std::int64_t>> beepSpans;
            for (const SPlacedClip* clip : { &from, &to }) {
                for (const std::int64_t beep : clip->material->beeps)
                    beepSpans.push_back(
                        { sampleOf(clip->timeOf(beep)) - 2, sampleOf(clip->timeOf(beep + kBeepLength)) + 2 });
            }
            const auto inBeep = [&beepSpans](std::int64_t n) {
                return std::any_of(
                    beepSpans.begin(), beepSpans.end(), [n](const std::pair<std::int64_t, std::int64_t>& span) {
                        return n >= span.first && n <= span.second;
                    });
            };
            const auto largestStep = [&](std::int64_t begin, std::int64_t end) {
                double largest = 0;
                for (std::int64_t n = sampleOf(begin); n < sampleOf(end); ++n) {
                    if (!inBeep(n) && !inBeep(n - 1))
                        largest = std::max(largest, std::fabs(sound[std::size_t(n)] - sound[std::size_t(n - 1)]));
                }
                return largest;
            };
            const std::int64_t margin = 3 * kMillisecond;
            const double own = std::max(largestStep(from.out - half - 10 * margin, from.out - half - margin),
                largestStep(to.in + half + margin, to.in + half + 10 * margin));
            ASSERT_GT(own, 0.0);
            const double step = largestStep(from.out - half - margin, to.in + half + margin);
            EXPECT_LE(step, 2.0 * own) << "a step of " << step << " where the tones take " << own;
            // A transition's sound crosses from one tone to the other over the picture's blend: at
            // a quarter of it the outgoing tone weighs three quarters.
            if (cut.transition == 0)
                continue;
            const double pitch = road.speed;
            const std::int64_t quarter = sampleOf(from.out - half / 2);
            const std::int64_t threeQuarters = sampleOf(from.out + half / 2);
            EXPECT_NEAR(toneWeightAt(sound, quarter, rate, from.material->toneHertz * pitch), 0.75, 0.06);
            EXPECT_NEAR(toneWeightAt(sound, quarter, rate, to.material->toneHertz * pitch), 0.25, 0.06);
            EXPECT_NEAR(toneWeightAt(sound, threeQuarters, rate, from.material->toneHertz * pitch), 0.25, 0.06);
            EXPECT_NEAR(toneWeightAt(sound, threeQuarters, rate, to.material->toneHertz * pitch), 0.75, 0.06);
        }
    }
}

// A steady tone's clip edited as a user edits one: the cuts of a case, on a video track, mixed for
// the file writer, from stereo and mono files. A cut inside the tone sounds as the tone does,
// however its halves fall against the samples; a clip's fade and a Fade ease the sound without a
// step; where the outgoing clip's file ends at the cut, its sound still reaches silence smoothly,
// and where the incoming one's file starts there too, at another phase, its sound rises smoothly.
struct SSteadyCase {
    const char* name;
    // The clips' trims in the steady tone's file (the second one's file is silent when asked).
    std::int64_t firstTrimIn;
    std::int64_t firstTrimOut;
    bool secondSilent;
    std::int64_t secondTrimIn;
    std::int64_t secondTrimOut;
    // Where the one clip is split instead (0: two clips), and the Fade at the cut (0: none).
    std::int64_t splitAt;
    std::int64_t fade;
    // The first clip's own fade of its sound to its end.
    std::int64_t fadeOut = 0;
    // The second clip's file is the steady tone starting at its peak instead.
    bool secondAtPeak = false;
};

const SMaterial kSteadyTone { "steady", 440, {} };
const SMaterial kSteadyToneFromPeak { "steady_from_peak", 440, {}, kCutPi / 2 };
// The steady tone's file lasts this long.
constexpr std::int64_t kSteadyFileLength = 12 * kSecond;

TEST_F(AudioSourceCutTest, AToneEditedAnyWayStepsNoFurtherThanItselfAndFadesToSilenceWhereItsFileEnds)
{
    // Frame times of 30 frames a second lie off the millisecond grid and between samples.
    const SSteadyCase cases[] = {
        { "split at a frame time", 0, 6 * kSecond, false, 0, 0, 3333333, 0 },
        { "split at another frame time", 1 * kSecond, 11 * kSecond, false, 0, 0, 8466667, 0 },
        { "split after the first half fades out over 0.5 s", 0, 6 * kSecond, false, 0, 0, 3333333, 0, 500000 },
        { "Fade of 0.3 s", 1 * kSecond, 4 * kSecond, false, 6123457, 9 * kSecond, 0, 300000 },
        { "Fade of 1 s", 1 * kSecond, 4 * kSecond, false, 6123457, 9 * kSecond, 0, 1000000 },
        { "Fade of 2 s", 2 * kSecond, 5 * kSecond, false, 6123457, 9 * kSecond, 0, 2000000 },
        { "Fade of 0.3 s into silence from the file's end", 8 * kSecond, kSteadyFileLength, true, 0, 3 * kSecond, 0,
            300000 },
        { "Fade of 2 s into silence from the file's end", 8 * kSecond, kSteadyFileLength, true, 0, 3 * kSecond, 0,
            2000000 },
        // The outgoing tone ends where it crosses zero; the incoming one starts at its peak.
        { "plain cut from a whole file into another", 0, kSteadyFileLength, false, 0, kSteadyFileLength, 0, 0, 0,
            true },
        { "Fade of 0.3 s from a whole file into another", 0, kSteadyFileLength, false, 0, kSteadyFileLength, 0, 300000,
            0, true },
    };
    // The files at the mixing rate, and at the other one, resampled.
    struct SFiles {
        int rate;
        int fileRate;
        int channels;
        // What the sound output gets in a playback instead of what the file writer gets.
        bool played = false;
        // AAC decodes to float, which the copier converts along another road than 16-bit sound.
        ETestAudioCodec codec = ETestAudioCodec::PcmS16;
    };
    const SFiles files[] = { { 44100, 44100, 2 }, { 48000, 48000, 2 }, { 44100, 48000, 2 }, { 48000, 44100, 2 },
        { 48000, 48000, 1 }, { 44100, 48000, 1 }, { 44100, 44100, 1 }, { 48000, 48000, 1, true },
        { 44100, 44100, 2, true }, { 48000, 48000, 1, false, ETestAudioCodec::Aac } };
    for (const SFiles& file : files) {
        const int rate = file.rate;
        const int fileRate = file.fileRate;
        for (const SSteadyCase& steady : cases) {
            // AAC rings on its own a few milliseconds before a file's sound stops at its end.
            if (steady.secondAtPeak && file.codec != ETestAudioCodec::PcmS16)
                continue;
            SCOPED_TRACE(testing::Message()
                << steady.name << " at " << rate << " Hz from " << fileRate << " Hz in " << file.channels
                << " channels of codec " << int(file.codec) << (file.played ? " played" : ""));
            const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline(rate);
            CVxRefPtr<CVxProjVideoTrack> track;
            ASSERT_GE(timeline->appendVideoTrack(&track), 0);
            ASSERT_GE(track->appendClipTrimmed(materialFile(kSteadyTone, fileRate, file.channels, file.codec),
                          steady.firstTrimIn, steady.firstTrimOut, nullptr),
                0);
            if (steady.splitAt > 0) {
                ASSERT_TRUE(track->splitClip(0, steady.splitAt));
            } else {
                const SMaterial& second
                    = steady.secondSilent ? kSilence : (steady.secondAtPeak ? kSteadyToneFromPeak : kSteadyTone);
                ASSERT_GE(track->appendClipTrimmed(materialFile(second, fileRate, file.channels, file.codec),
                              steady.secondTrimIn, steady.secondTrimOut, nullptr),
                    0);
            }
            track->getClipByIndex(0)->setAudioFadeOutDuration(steady.fadeOut);
            if (steady.fade > 0) {
                CVxRefPtr<CVxProjVideoTransition> fade;
                ASSERT_TRUE(track->setBuiltinTransition(0, "Fade", &fade));
                fade->setDuration(steady.fade, 0);
            }
            const std::int64_t cut = track->getClipByIndex(0)->getOutPoint();
            const std::int64_t end = track->getClipByIndex(1)->getOutPoint();
            const std::int64_t reach = std::max(steady.fade / 2, steady.fadeOut) + 50 * kMillisecond;
            registerModel(timeline);
            journal->clear();
            // A playback goes at the pace of the sound: only across the cut.
            const std::int64_t from = file.played ? cut - reach - 200 * kMillisecond : 0;
            const std::size_t windows = std::size_t((cut + reach - from) * rate / 1000000 / kSourceWindow + 2);
            const std::vector<SKeptAudio> kept = file.played
                ? play(timeline->timelineId(), from, windows, VxPlaybackNoVideo)
                : compile(timeline->timelineId(), 0, end);
            ASSERT_FALSE(kept.empty());
            const SReceivedAudio received = joinedAudio(kept);
            ASSERT_FALSE(received.channels.empty());
            // The samples from the first one received at the rate they came in, and a timeline
            // time's place among them.
            const std::vector<double>& sound = received.channels[0];
            const int heard = kept.front().samples->GetSampleRate();
            const auto at
                = [&](std::int64_t time) { return std::llround(double(time - received.firstTime) * heard / 1e6); };
            ASSERT_GE(std::int64_t(sound.size()), at(cut + reach));
            const auto largestStep = [&](std::int64_t begin, std::int64_t until) {
                double largest = 0;
                for (std::int64_t n = at(begin) + 1; n < at(until); ++n)
                    largest = std::max(largest, std::fabs(sound[std::size_t(n)] - sound[std::size_t(n - 1)]));
                return largest;
            };
            // The tone's own largest step, clear of the cut.
            const double own = largestStep(cut - reach - 100 * kMillisecond, cut - reach);
            ASSERT_GT(own, 0.0);
            const double step = largestStep(cut - reach, cut + reach);
            EXPECT_LE(step, 1.05 * own) << "a step of " << step / own << " times the tone's own";
            EXPECT_GE(step, 0.9 * own) << "the tone goes on";
            if (!steady.secondSilent)
                continue;
            // The sound is gone at the cut, and had eased down to it.
            EXPECT_LT(largestStep(cut - kMillisecond, cut + 50 * kMillisecond), 0.02 * own);
            EXPECT_NEAR(toneWeightAt(sound, at(cut - steady.fade / 4), heard, 440)
                    / toneWeightAt(sound, at(cut - reach), heard, 440),
                0.5, 0.06);
        }
    }
}

} // namespace
