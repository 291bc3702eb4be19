#include "VxAppFxFamilyDeclarations_p.h"

#include "SVxParamDef.h"

// The audio effects. The voices are presets over the tempo-and-pitch effect that "Audio Basic
// Tuning" publishes; echo, wah-wah and reverb only fix built-in values.
namespace {

constexpr SVxAppFxPresetDeclaration fixed(std::int32_t id, double value)
{
    return { id, VxParamTypeFloat, nullptr, value, false };
}

// The voices speak: the tempo-and-pitch effect's speech mode.
constexpr SVxAppFxPresetDeclaration kSpeech = { 400, VxParamTypeBoolean, nullptr, 1.0, false };

const SVxAppFxParamDeclaration kBasicTuningParams[] = {
    { "Tempo Delta", 100 },
    { "Pitch Delta", 200 },
    { "Rate Delta", 300 },
    { "Speech", 400 },
};

const SVxAppFxParamDeclaration kChangeSpeedParams[] = {
    { "Change Speed", 500 },
};

// A voice changes how the clip sounds, never how long it lasts: the clip's picture keeps its
// length, so a tempo change would run the sound out of step with it. The monster and fast cartoon
// voices give their pitch at the clip's own tempo, and "Change Speed" has no tempo left to switch.
const SVxAppFxPresetDeclaration kMonsterPresets[] = { fixed(200, -10), kSpeech };
const SVxAppFxPresetDeclaration kMalePresets[] = { fixed(200, -5), kSpeech };
const SVxAppFxPresetDeclaration kCartoonPresets[] = { fixed(200, 7), kSpeech };
const SVxAppFxPresetDeclaration kFemalePresets[] = { fixed(200, 5), kSpeech };
const SVxAppFxPresetDeclaration kFastCartoonPresets[] = { fixed(200, 7), kSpeech };
const SVxAppFxPresetDeclaration kEchoPresets[] = { fixed(100, 0.12), fixed(200, 0.5) };
const SVxAppFxPresetDeclaration kWahwahPresets[] = {
    fixed(100, 2),
    fixed(200, 30),
    fixed(300, 80),
    fixed(400, 3),
    fixed(500, 20),
};
const SVxAppFxPresetDeclaration kReverbPresets[] = {
    fixed(100, 70),
    fixed(200, 73),
    fixed(300, 50),
    fixed(400, 100),
    fixed(500, 0),
    fixed(600, -3),
};

// Band N on id 100 * N, then the global gain.
const SVxAppFxParamDeclaration kEqParams[] = {
    { "1 Band Gain", 100 },
    { "2 Band Gain", 200 },
    { "3 Band Gain", 300 },
    { "4 Band Gain", 400 },
    { "5 Band Gain", 500 },
    { "6 Band Gain", 600 },
    { "7 Band Gain", 700 },
    { "8 Band Gain", 800 },
    { "9 Band Gain", 900 },
    { "10 Band Gain", 1000 },
    { "11 Band Gain", 1100 },
    { "12 Band Gain", 1200 },
    { "13 Band Gain", 1300 },
    { "14 Band Gain", 1400 },
    { "15 Band Gain", 1500 },
    { "16 Band Gain", 1600 },
    { "17 Band Gain", 1700 },
    { "18 Band Gain", 1800 },
    { "19 Band Gain", 1900 },
    { "20 Band Gain", 2000 },
    { "21 Band Gain", 2100 },
    { "22 Band Gain", 2200 },
    { "23 Band Gain", 2300 },
    { "24 Band Gain", 2400 },
    { "25 Band Gain", 2500 },
    { "26 Band Gain", 2600 },
    { "27 Band Gain", 2700 },
    { "28 Band Gain", 2800 },
    { "29 Band Gain", 2900 },
    { "30 Band Gain", 3000 },
    { "Global Band Gain", 3100 },
};

const SVxAppFxParamDeclaration kNoiseSuppressionParams[] = {
    { "Level", 100 },
};

// The built-in effect keeps the right channel's gain on the lower id.
const SVxAppFxParamDeclaration kVolumeParams[] = {
    { "Left Gain", 200 },
    { "Right Gain", 100 },
};

const SVxAppFxNamedDeclarations kAudioEffects[] = {
    { "Audio Basic Tuning", VxAppFxParamsOnly(kBasicTuningParams) },
    { "Monster Voice", VxAppFxPresetsAndParams(kMonsterPresets, kChangeSpeedParams) },
    { "Male Voice", VxAppFxPresetsOnly(kMalePresets) },
    { "Cartoon Voice", VxAppFxPresetsOnly(kCartoonPresets) },
    { "Female Voice", VxAppFxPresetsOnly(kFemalePresets) },
    { "Fast Cartoon Voice", VxAppFxPresetsAndParams(kFastCartoonPresets, kChangeSpeedParams) },
    { "Audio Echo", VxAppFxPresetsOnly(kEchoPresets) },
    { "Audio Wahwah", VxAppFxPresetsOnly(kWahwahPresets) },
    { "Audio Reverb", VxAppFxPresetsOnly(kReverbPresets) },
    { "Audio EQ", VxAppFxParamsOnly(kEqParams) },
    { "Audio Noise Suppression", VxAppFxParamsOnly(kNoiseSuppressionParams) },
    { "Audio Volume", VxAppFxParamsOnly(kVolumeParams) },
};

} // namespace

SVxAppFxFamily VxAudioDeclarations()
{
    return { kAudioEffects, sizeof kAudioEffects / sizeof kAudioEffects[0] };
}
