#pragma once

#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "IVxAudioEffect.h"
#include "IVxAudioEffectResourceManager.h"
#include "IVxAudioSamplesAllocator.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

class IVxEffectContext;
class IVxEffectSettings;

// The gains "audio_mixer" applies to one input: out-left = left * [0] + right * [3], out-right =
// left * [1] + right * [2].
using VxAudioMixGains = std::array<float, 4>;
inline constexpr VxAudioMixGains kVxUnityMixGains { 1.0f, 0.0f, 1.0f, 0.0f };

// What the audio source renders audio with: its sample allocator, the effect resource manager over
// it (the internal copier and mixer) and the built-in effects of clips and transitions, each made
// once by name. Lives on the audio source's thread; no lock.
class CVxAudioSourceEffects {
public:
    // Without an allocator, or when the manager cannot be made, isReady is false.
    explicit CVxAudioSourceEffects(CVxComPtr<IVxAudioSamplesAllocator> allocator);
    CVxAudioSourceEffects(const CVxAudioSourceEffects&) = delete;
    CVxAudioSourceEffects& operator=(const CVxAudioSourceEffects&) = delete;

    bool isReady() const { return m_allocator && m_manager; }

    // A new buffer with an actual count of 0; null when the allocator refuses.
    CVxComPtr<IVxAudioSamples> allocate(int format, int rate, int capacity, int channels) const;
    // A buffer of count samples of silence; null when the allocator refuses.
    CVxComPtr<IVxAudioSamples> allocateSilence(int format, int rate, int count, int channels) const;

    // The buffer in another sample format and channel count, through "audio_copier"; the buffer
    // itself when it already is; null when the copier fails.
    CVxComPtr<IVxAudioSamples> convert(IVxAudioSamples* input, int format, int channels);
    // The inputs summed through "audio_mixer", input i weighted by gains[i]; null when the mixer or
    // its settings cannot be made or it refuses the inputs.
    CVxComPtr<IVxAudioSamples> mix(
        const std::vector<IVxAudioSamples*>& inputs, const std::vector<VxAudioMixGains>& gains);
    // Renders an effect of this source through the audio dispatch; null on failure, with the
    // effect's result in *result when result is not null.
    CVxComPtr<IVxAudioSamples> render(IVxAudioEffect* effect, const std::vector<IVxAudioSamples*>& inputs,
        IVxEffectSettings* settings, IVxEffectContext* context, VxResult* result = nullptr);

    // The built-in effect of that name, made on first use; null (logged) when it cannot be made.
    CVxComPtr<IVxAudioEffect> effect(const CVxByteArray& name);
    // A new settings object of the effect; null when it has none.
    CVxComPtr<IVxEffectSettings> createSettings(IVxAudioEffect* effect) const;
    // Forgets the effects made by name; they are made again when next asked for.
    void releaseCachedEffects() { m_effects.clear(); }

private:
    using InternalEffect = VxResult (IVxAudioEffectResourceManager::*)(IVxAudioEffect**);
    // Renders the manager's copier or mixer with settings the caller fills.
    CVxComPtr<IVxAudioSamples> renderInternal(InternalEffect internal, const std::vector<IVxAudioSamples*>& inputs,
        const std::function<void(IVxEffectSettings&)>& configure);

    const CVxComPtr<IVxAudioSamplesAllocator> m_allocator;
    CVxComPtr<IVxAudioEffectResourceManager> m_manager;
    std::map<CVxByteArray, CVxComPtr<IVxAudioEffect>> m_effects;
};
