/*
 * Pairs the audio effects with the presets and named parameters they should declare, and checks
 * them one after another in a single loop. video is false in every entry, so
 * VxExpectAppFxDeclarations takes the descriptors from the audio registry. A preset is matched by
 * position and a parameter by name, so the order counts for the first and not for the second. Male
 * Voice, for one, has presets and no rows, so it may publish nothing but the common parameters.
 */
#include "SVxExpectedAppFxDeclarations.h"

#include <gtest/gtest.h>

namespace {

// Fills the row so that expectPresets takes its float branch: fixed(200, -10) gives id 200, no
// text, the number -10.0 and no aspect ratio path.
SVxExpectedAppFxPreset fixed(std::int32_t id, double value)
{
    return { id, VxParamTypeFloat, nullptr, value, false };
}

// The number 1.0 stands for true here, because expectPresets turns any nonzero number of a boolean
// row into 1. Audio Basic Tuning publishes the same id as Speech, with false as its default.
const SVxExpectedAppFxPreset kSpeech = { 400, VxParamTypeBoolean, nullptr, 1.0, false };
// Monster Voice and Fast Cartoon Voice copy this list; the other voices publish no row of their
// own.
const std::vector<SVxExpectedAppFxParam> kChangeSpeed = { { "Change Speed", 500, "bool true" } };
// Every row of Audio EQ uses this text, so a change here moves all 31 at once. The id is the
// band's number times 100, with Global Band Gain following at 3100.
constexpr const char* kBandGain = "float 0 [-20, 20]";

// clang-format off
const SVxExpectedAppFxEffect kAudioEffects[] = {
    { "Audio Fading", false, true, {}, {} },
    { "Audio Basic Tuning", false, false, {}, {
        { "Tempo Delta", 100, "float 0 [-95, 5000]" },
        { "Pitch Delta", 200, "float 0 [-60, 60]" },
        { "Rate Delta", 300, "float 0 [-95, 5000]" },
        { "Speech", 400, "bool false" },
    } },
    { "Monster Voice", false, false, { fixed(200, -10), kSpeech }, kChangeSpeed },
    { "Male Voice", false, false, { fixed(200, -5), kSpeech }, {} },
    { "Cartoon Voice", false, false, { fixed(200, 7), kSpeech }, {} },
    { "Female Voice", false, false, { fixed(200, 5), kSpeech }, {} },
    { "Fast Cartoon Voice", false, false, { fixed(200, 7), kSpeech }, kChangeSpeed },
    { "Audio Echo", false, false, { fixed(100, 0.12), fixed(200, 0.5) }, {} },
    { "Audio Wahwah", false, false, { fixed(100, 2), fixed(200, 30), fixed(300, 80), fixed(400, 3), fixed(500, 20) }, {} },
    { "Audio Reverb", false, false, { fixed(100, 70), fixed(200, 73), fixed(300, 50), fixed(400, 100), fixed(500, 0), fixed(600, -3) }, {} },
    { "Audio Custom Effect", false, false, {}, {} },
    { "Audio EQ", false, false, {}, {
        { "1 Band Gain", 100, kBandGain },
        { "2 Band Gain", 200, kBandGain },
        { "3 Band Gain", 300, kBandGain },
        { "4 Band Gain", 400, kBandGain },
        { "5 Band Gain", 500, kBandGain },
        { "6 Band Gain", 600, kBandGain },
        { "7 Band Gain", 700, kBandGain },
        { "8 Band Gain", 800, kBandGain },
        { "9 Band Gain", 900, kBandGain },
        { "10 Band Gain", 1000, kBandGain },
        { "11 Band Gain", 1100, kBandGain },
        { "12 Band Gain", 1200, kBandGain },
        { "13 Band Gain", 1300, kBandGain },
        { "14 Band Gain", 1400, kBandGain },
        { "15 Band Gain", 1500, kBandGain },
        { "16 Band Gain", 1600, kBandGain },
        { "17 Band Gain", 1700, kBandGain },
        { "18 Band Gain", 1800, kBandGain },
        { "19 Band Gain", 1900, kBandGain },
        { "20 Band Gain", 2000, kBandGain },
        { "21 Band Gain", 2100, kBandGain },
        { "22 Band Gain", 2200, kBandGain },
        { "23 Band Gain", 2300, kBandGain },
        { "24 Band Gain", 2400, kBandGain },
        { "25 Band Gain", 2500, kBandGain },
        { "26 Band Gain", 2600, kBandGain },
        { "27 Band Gain", 2700, kBandGain },
        { "28 Band Gain", 2800, kBandGain },
        { "29 Band Gain", 2900, kBandGain },
        { "30 Band Gain", 3000, kBandGain },
        { "Global Band Gain", 3100, kBandGain },
    } },
    { "Audio Noise Suppression", false, false, {}, { { "Level", 100, "int 4 [1, 4]" } } },
    { "Audio Volume", false, false, {}, { { "Left Gain", 200, "float 1 [0, 8]" }, { "Right Gain", 100, "float 1 [0, 8]" } } },
};
// clang-format on

TEST(VxAudioDeclarationsTest, DeclaresTheirNamesAfterTheirPresets)
{
    // A failed ASSERT inside the call leaves only that call, so the effects after a broken one are
    // still checked.
    for (const SVxExpectedAppFxEffect& effect : kAudioEffects)
        VxExpectAppFxDeclarations(effect);
}

} // namespace
