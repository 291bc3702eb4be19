#pragma once

#include "CVxEffectBinding.h"
#include "CVxInnerInterface.h"
#include "CVxLightUnknown.h"
#include "IVxAudioEffect.h"

class IVxAudioSamplesAllocator;

// The base of every audio effect. It implements IVxAudioEffect once: each operation checks the
// sample buffers against the effect's formats, channel counts and flag word, logs what it refuses
// with the effect's name, initialises the renderer on the first render and only then calls the hook
// of the same name. The interface is an inner object (audioEffect()), so that the hooks keep the
// operations' names. Used by one thread at a time, without locks.
class CVxBaseAudioEffect : public CVxLightUnknown {
public:
    // IID_IVxAudioEffect, then CVxLightUnknown's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // Called once by the effect's creator: keeps references to the descriptor and the allocator,
    // copies the descriptor's info and asks for the supported formats and channel counts.
    void InitEffect(IVxEffectDescriptor* descriptor, IVxAudioSamplesAllocator* allocator);

    // The effect's interface, without a new reference.
    IVxAudioEffect* audioEffect() { return &m_interface; }

protected:
    CVxBaseAudioEffect();
    ~CVxBaseAudioEffect() override;

    const CVxByteArray& name() const { return m_binding.info().name; }
    std::uint32_t flags() const { return m_binding.info().flags; }
    IVxAudioSamplesAllocator* samplesAllocator() const { return m_samplesAllocator.get(); }

    // The count within the input range, and every buffer present, in a supported format and alike
    // in format, rate, sample count and channel count; then settings and context as the flags ask.
    VxResult CheckInputSamples(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context) const;

    virtual void GetSupportedSampleFormats(std::vector<std::int32_t>* out) = 0;
    virtual void GetSupportedChannelCounts(std::vector<std::int32_t>* out) = 0;
    virtual bool IsPassThrough(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        std::int32_t value, std::uint32_t* passIndex);
    virtual VxResult InitRenderer();
    virtual VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out)
        = 0;
    // Effects that keep samples in their context hand out what is still held.
    virtual void FlushContext(IVxEffectContext* context, void* argument, IVxAudioSamples** out);
    virtual void Reserved();

private:
    class CInterface : public CVxInnerInterface<IVxAudioEffect> {
    public:
        explicit CInterface(CVxBaseAudioEffect& effect)
            : CVxInnerInterface(effect)
            , m_effect(effect)
        {
        }

        VxResult GetEffectDescriptor(IVxEffectDescriptor** out) override;
        VxResult GetEffectInfo(SVxEffectInfo* out) override;
        VxResult CreateEffectSettings(IVxEffectSettings** out) override;
        VxResult CreateEffectContext(IVxEffectContext** out) override;
        bool IsPassThrough(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
            std::int32_t value, std::uint32_t* passIndex) override;
        void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
        void GetSupportedChannelCounts(std::vector<std::int32_t>* out) override;
        VxResult Render(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
            IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out) override;
        void Flush(IVxEffectContext* context, void* argument, IVxAudioSamples** out) override;
        void Reserved() override;

    private:
        CVxBaseAudioEffect& m_effect;
    };

    // Logs "The <index>th input samples<text><name>" as an error.
    void logInputError(std::uint32_t index, const char* text) const;

    CInterface m_interface;
    CVxEffectBinding m_binding;
    CVxComPtr<IVxAudioSamplesAllocator> m_samplesAllocator;
    std::vector<std::int32_t> m_supportedSampleFormats;
    std::vector<std::int32_t> m_supportedChannelCounts;
    bool m_rendererInitialized = false;
};
