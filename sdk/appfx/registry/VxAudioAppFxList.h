#pragma once

// The audio effects by display name, in registry order: VX_AUDIO_APPFX(class, display name, built-in
// effect, the name getName reports, is a transition). Expanded like the video list.
#define VX_AUDIO_APPFX_LIST(VX_AUDIO_APPFX)                                                                            \
    VX_AUDIO_APPFX(CVxAudioFadingAppFxDesc, "Audio Fading", "audio_fading", "Audio Fading", true)                      \
    VX_AUDIO_APPFX(                                                                                                    \
        CVxAudioBasicTuningAppFxDesc, "Audio Basic Tuning", "audio_soundtouch", "Audio Basic Tuning", false)           \
    VX_AUDIO_APPFX(CVxMonsterVoiceAppFxDesc, "Monster Voice", "audio_soundtouch", "Monster Voice", false)              \
    VX_AUDIO_APPFX(CVxMaleVoiceAppFxDesc, "Male Voice", "audio_soundtouch", "Male Voice", false)                       \
    VX_AUDIO_APPFX(CVxCartoonVoiceAppFxDesc, "Cartoon Voice", "audio_soundtouch", "Cartoon Voice", false)              \
    VX_AUDIO_APPFX(CVxFemaleVoiceAppFxDesc, "Female Voice", "audio_soundtouch", "Female Voice", false)                 \
    VX_AUDIO_APPFX(                                                                                                    \
        CVxFastCartoonVoiceAppFxDesc, "Fast Cartoon Voice", "audio_soundtouch", "Fast Cartoon Voice", false)           \
    VX_AUDIO_APPFX(CVxAudioEchoAppFxDesc, "Audio Echo", "audio_echo", "Audio Echo", false)                             \
    VX_AUDIO_APPFX(CVxAudioWahwahAppFxDesc, "Audio Wahwah", "audio_wahwah", "Audio Wahwah", false)                     \
    VX_AUDIO_APPFX(CVxAudioReverbAppFxDesc, "Audio Reverb", "audio_reverb", "Audio Reverb", false)                     \
    VX_AUDIO_APPFX(                                                                                                    \
        CVxCustomAudioEffectAppFxDesc, "Audio Custom Effect", "custom_audio_effect", "custom_audio_effect", false)     \
    VX_AUDIO_APPFX(CVxAudioEqAppFxDesc, "Audio EQ", "audio_equalizer", "Audio EQ", false)                              \
    VX_AUDIO_APPFX(CVxAudioNoiseSuppressionAppFxDesc, "Audio Noise Suppression", "audio_noise_suppression",            \
        "Audio Noise Suppression", false)                                                                              \
    VX_AUDIO_APPFX(CVxAudioVolumeAppFxDesc, "Audio Volume", "audio_volume", "Audio Volume", false)
